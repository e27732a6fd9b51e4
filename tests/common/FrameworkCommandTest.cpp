// Textual commands between scripted objects: immediate and delayed delivery, one pending delayed
// command per sender, and how a listener matches and reports command words.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/abstracts/ABS_GameObjectBase.h"
#include "common/devtools/DEV_Log.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "tests/support/Headless.h"

namespace {

using common::ABS_GameObjectBase;

// Sends commands between objects in a headless scene and checks what arrives, in which order and
// on which frame. Listeners append what they receive to a list, and the tests advance the engine
// by counted frames and then compare that list. A send without a delay calls the listener at once,
// while one with a delay, even zero, waits on behalf of its sender, so a second delayed send or
// the sender's deactivation ends it. Sixty frames make one second here, which turns delays into
// exact frame numbers.
struct Received {
  std::string command;
  std::vector<std::string> args;
  std::int64_t frame = 0;
};

// A listener with the usual lower-case table of words.
class TableListener : public ABS_GameObjectBase {
 public:
  std::vector<Received> received;

  void ReceiveCommand(const std::string& command, const std::vector<std::string>& args) override {
    // Matching uses the lower-case form, which is also what gets recorded: "DoStart" is stored as
    // "dostart". An unknown word is passed to the log as it was sent.
    const std::string lower = ToLowerCommand(command);
    if (lower == "dostart" || lower == "exit") {
      received.push_back({lower, args, time().frameCount});
      return;
    }
    LogNotExpectedCommand(command);
  }
};

// Senders and listeners that keep the base ReceiveCommand.
class PlainObject : public ABS_GameObjectBase {};

class CommandTest : public support::HeadlessTest {
 protected:
  void SetUp() override {
    engine.LoadSceneNow("commands", [this](engine::Scene& s) {
      listener = s.CreateObject("Listener")->AddComponent<TableListener>();
      senderA = s.CreateObject("SenderA")->AddComponent<PlainObject>();
      senderB = s.CreateObject("SenderB")->AddComponent<PlainObject>();
    });
    // One frame passes here, so test bodies begin at frame 1; the frame sums further down rely on
    // it.
    engine.Frame();
  }
  std::vector<std::string> Commands() const {
    std::vector<std::string> out;
    for (const auto& r : listener->received) out.push_back(r.command);
    return out;
  }

  TableListener* listener = nullptr;
  PlainObject* senderA = nullptr;
  PlainObject* senderB = nullptr;
};

TEST_F(CommandTest, ImmediateSendRunsOnTheCallersStackAndDelayZeroWaitsForTheNextFrame) {
  senderA->SendCommand(listener, "exit", {"a", "b"});
  ASSERT_EQ(listener->received.size(), 1u);
  EXPECT_EQ(listener->received[0].args, (std::vector<std::string>{"a", "b"}));

  // Read before the send, so the arrival can be pinned to exactly the next frame.
  const std::int64_t sentIn = engine.time().frameCount;
  senderA->SendCommand(listener, "dostart", {"x"}, 0.0f);
  EXPECT_EQ(listener->received.size(), 1u) << "a delayed command never arrives within the sending call";
  engine.Frame();
  ASSERT_EQ(listener->received.size(), 2u);
  EXPECT_EQ(listener->received[1].frame, sentIn + 1);
  EXPECT_EQ(listener->received[1].args, (std::vector<std::string>{"x"}));
}

TEST_F(CommandTest, SecondDelayedSendFromOneSenderReplacesTheFirstButNotOtherSenders) {
  // Sent on frame 1, this would be due on frame 31; the replacement sent on frame 7 must stop it.
  senderA->SendCommand(listener, "dostart", {"first"}, 0.5f);
  Frames(6);  // 0.1 s later: the first is still pending
  senderA->SendCommand(listener, "dostart", {"second"}, 0.5f);
  senderB->SendCommand(listener, "exit", {}, 0.2f);
  // An immediate send neither waits for nor cancels the pending delayed one.
  senderA->SendCommand(listener, "exit", {"now"});
  // Runs to frame 67, well past frame 31, so a first command that had survived would show in the
  // list.
  Frames(60);

  ASSERT_EQ(Commands(), (std::vector<std::string>{"exit", "exit", "dostart"}));
  EXPECT_EQ(listener->received[0].args, (std::vector<std::string>{"now"}));
  EXPECT_EQ(listener->received[2].args, (std::vector<std::string>{"second"}));
  // B's 0.2 s and A's second 0.5 s count from the moment of their own sends.
  const std::int64_t sent = 1 + 6;
  // At 60 frames a second 0.2 s is 12 frames and 0.5 s is 30, giving arrivals on frames 7 + 12 =
  // 19 and 7 + 30 = 37.
  EXPECT_EQ(listener->received[1].frame, sent + 12);
  EXPECT_EQ(listener->received[2].frame, sent + 30);
}

TEST_F(CommandTest, DeactivatedSenderLosesItsCommandAndDestroyedListenerSwallowsIt) {
  senderA->SendCommand(listener, "dostart", {}, 0.1f);
  senderA->gameObject().SetActive(false);
  // The command is due after 6 frames, so its time passes while the sender is inactive. The second
  // stretch of 12 frames shows that reactivation does not bring it back.
  Frames(12);
  senderA->gameObject().SetActive(true);
  Frames(12);
  // Read before the listener is destroyed below; once that frame has run, its raw pointer must not
  // be followed.
  EXPECT_TRUE(listener->received.empty());

  senderB->SendCommand(listener, "dostart", {}, 0.1f);
  engine::Destroy(&listener->gameObject());
  engine::Ref<ABS_GameObjectBase> gone = listener;
  engine.Frame();
  EXPECT_FALSE(gone);
  Frames(12);  // delivery to the destroyed listener is dropped
  // No check follows: a send to the emptied reference passes by simply returning.
  senderB->SendCommand(gone, "dostart", {});
}

TEST_F(CommandTest, MixedCaseMatchesAndUnknownWordsAreLoggedAsReceived) {
  // The flag is shared by the whole program, so it is switched off again once the output is
  // captured.
  common::DEV_Log::Enabled = true;
  testing::internal::CaptureStderr();
  senderA->SendCommand(listener, "DoStart", {});
  senderA->SendCommand(listener, "NoSuchThing", {"1"});
  senderA->SendCommand(senderB, "exit", {});
  // A null listener adds no log line, which is why the expected text holds just the unknown word
  // and the base-class warning.
  senderA->SendCommand(nullptr, "exit", {});
  const std::string log = testing::internal::GetCapturedStderr();
  common::DEV_Log::Enabled = false;

  EXPECT_EQ(Commands(), (std::vector<std::string>{"dostart"}));
  EXPECT_EQ(log,
            "Listener - [NoSuchThing] Is not an expected command.\n"
            "ABS_GameObjectBase: Warning - ReceiveCommand not overriden by child class.\n");
}

}  // namespace

// Answers "dostart" by making the sender that delivered it send again, delayed, or go away.
class EchoListener : public ABS_GameObjectBase {
 public:
  PlainObject* sender = nullptr;
  bool destroySender = false;
  std::vector<std::string> received;

  void ReceiveCommand(const std::string& command, const std::vector<std::string>& args) override {
    received.push_back(command);
    // Only "dostart" gets a reaction, so the "exit" sent below ends the exchange instead of
    // looping.
    if (command != "dostart" || sender == nullptr) return;
    if (destroySender) {
      // The sender goes away while its own delivery is still on the call stack.
      sender->gameObject().SetActive(false);
      engine::Destroy(&sender->gameObject());
      return;
    }
    // Replaces the delivery that is running right now: this one still ends, the new one arrives.
    sender->SendCommand(this, "exit", args, 0.0f);
  }
};

class CommandReentry : public support::HeadlessTest {};

TEST_F(CommandReentry, ADeliveryThatMakesItsOwnSenderSendAgainOrVanishIsSound) {
  for (const bool destroySender : {false, true}) {
    EchoListener* echo = nullptr;
    PlainObject* sender = nullptr;
    engine.LoadSceneNow("reentry", [&](engine::Scene& s) {
      echo = s.CreateObject("Echo")->AddComponent<EchoListener>();
      sender = s.CreateObject("Sender")->AddComponent<PlainObject>();
      echo->sender = sender;
      echo->destroySender = destroySender;
    });
    engine.Frame();
    // Taken while the pointer is still valid; in the destroying pass only this reference can tell
    // afterwards that the sender is gone.
    engine::Ref<PlainObject> senderRef = sender;
    sender->SendCommand(echo, "dostart", {"x"}, 0.0f);
    // The first frame delivers "dostart" and the next one "exit"; the spare frames would expose an
    // extra delivery.
    Frames(4);
    if (destroySender) {
      EXPECT_EQ(echo->received, (std::vector<std::string>{"dostart"}));
      EXPECT_FALSE(senderRef);
    } else {
      EXPECT_EQ(echo->received, (std::vector<std::string>{"dostart", "exit"}));
    }
    // However the delivery ended, no routine may stay behind in the scene.
    EXPECT_EQ(engine.activeScene()->routines().size(), 0u) << "destroy sender: " << destroySender;
  }
}
