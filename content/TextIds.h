// The game texts the builders show, by group: the rows of docs/text-ids.md that scene data uses,
// each named once. A constant carries its group, its id and words of its English text as the table
// gives them; TextIdsTest reads this file and checks every constant against the table, so a wrong
// number fails there rather than showing another text. Write one constant a line, in the form below.
#pragma once

#include "common/constants/Enums.h"

namespace content::text {

/// A game text: its group in gametext.xml, its id there, and words of its English text (the
/// table's third column). It stands for its id wherever a part or a script field takes one.
struct TextId {
  common::GameTextGroup group;
  int id;
  const char* english;
  constexpr operator int() const { return id; }  // NOLINT(google-explicit-constructor): an id is what parts take
};

constexpr TextId Dialog(int id, const char* english) { return {common::GameTextGroup::Dialog, id, english}; }
constexpr TextId Button(int id, const char* english) { return {common::GameTextGroup::Button, id, english}; }
constexpr TextId Praise(int id, const char* english) { return {common::GameTextGroup::Praise, id, english}; }
constexpr TextId Title(int id, const char* english) { return {common::GameTextGroup::Title, id, english}; }
constexpr TextId Label(int id, const char* english) { return {common::GameTextGroup::Label, id, english}; }
constexpr TextId CreditTitle(int id, const char* english) { return {common::GameTextGroup::CreditTitle, id, english}; }

// --- dialogs -----------------------------------------------------------------------------------------
inline constexpr TextId kTutorialDialog = Dialog(1, "Welcome to Polylink!");
inline constexpr TextId kExitLevelDialog = Dialog(2, "Leave this level?");
inline constexpr TextId kQuickSaveDialog = Dialog(3, "Save this board");
inline constexpr TextId kAvailableConnectionsDialog = Dialog(4, "Some nodes still need lines.");
inline constexpr TextId kConnectionCollisionsDialog = Dialog(5, "Some lines cross each other");
inline constexpr TextId kIncompatibleDialog = Dialog(6, "Those two nodes can't be joined.");
inline constexpr TextId kFullConnectionsDialog = Dialog(7, "That node already has all its lines.");
inline constexpr TextId kNewGameDialog = Dialog(8, "Start a new game?");
inline constexpr TextId kDeleteProgressDialog = Dialog(9, "Delete all progress?");
inline constexpr TextId kExitEditorDialog = Dialog(10, "Leave the editor?");
inline constexpr TextId kRestartDialog = Dialog(11, "Start this level again?");
inline constexpr TextId kPuzzleSizeDialog = Dialog(60, "A fresh puzzle: which size?");

// --- button captions ---------------------------------------------------------------------------------
inline constexpr TextId kPlayCaption = Button(1, "Play");
inline constexpr TextId kContinueGameCaption = Button(2, "Continue");
inline constexpr TextId kLevelEditorCaption = Button(4, "Level editor");
inline constexpr TextId kDeleteProgressCaption = Button(5, "Delete progress");
inline constexpr TextId kNewGameCaption = Button(6, "New game");
inline constexpr TextId kYesCaption = Button(8, "Yes");
inline constexpr TextId kNoCaption = Button(9, "No");
inline constexpr TextId kOkCaption = Button(10, "OK");
inline constexpr TextId kUnlockCaption = Button(12, "Unlock");
inline constexpr TextId kLeaveCaption = Button(16, "Leave");
inline constexpr TextId kSaveCaption = Button(17, "Save");
inline constexpr TextId kRestartCaption = Button(80, "Restart");
inline constexpr TextId kCompletionContinueCaption = Button(18, "Continue");
inline constexpr TextId kDeleteCaption = Button(19, "Delete");
inline constexpr TextId kHintsCaption = Button(22, "Hints");
inline constexpr TextId kResetCaption = Button(30, "Reset");
inline constexpr TextId kExportCaption = Button(31, "Export");
inline constexpr TextId kRemoveNodeCaption = Button(35, "Remove");
inline constexpr TextId kPinCaption = Button(36, "Pin");
inline constexpr TextId kLockXCaption = Button(37, "Lock X");
inline constexpr TextId kLockYCaption = Button(38, "Lock Y");
inline constexpr TextId kFreeCaption = Button(39, "Free");
inline constexpr TextId kCopyXCaption = Button(40, "Copy X");
inline constexpr TextId kCopyYCaption = Button(41, "Copy Y");
inline constexpr TextId kPasteXCaption = Button(42, "Paste X");
inline constexpr TextId kPasteYCaption = Button(43, "Paste Y");
inline constexpr TextId kSmallPuzzleCaption = Button(60, "Small");
inline constexpr TextId kMediumPuzzleCaption = Button(61, "Medium");
inline constexpr TextId kLargePuzzleCaption = Button(62, "Large");
inline constexpr TextId kCancelCaption = Button(63, "Cancel");
inline constexpr TextId kOpenCaption = Button(70, "Open");
// The level editor's group tabs in a portrait window (the export group's tab takes kExportCaption).
inline constexpr TextId kBoardToolsCaption = Button(71, "Board");
inline constexpr TextId kAddToolsCaption = Button(72, "Add");
inline constexpr TextId kNodeToolsCaption = Button(73, "Node");

// --- praises: the level completion's words for medals I to IV ------------------------------------------
inline constexpr TextId kMedalIPraise = Praise(1, "Solved!");
inline constexpr TextId kMedalIIPraise = Praise(2, "Well done!");
inline constexpr TextId kMedalIIIPraise = Praise(3, "Great job!");
inline constexpr TextId kMedalIVPraise = Praise(4, "Perfect!");

// --- titles ------------------------------------------------------------------------------------------
inline constexpr TextId kIntroductionTitle = Title(1, "Introduction {0}");
inline constexpr TextId kChapterTitle = Title(2, "Chapter {0}");
inline constexpr TextId kBonusChapterTitle = Title(3, "Bonus chapter");
inline constexpr TextId kNodesWord = Title(4, "nodes");
inline constexpr TextId kBackgroundTitle = Title(5, "Background");
inline constexpr TextId kSoundEffectsTitle = Title(6, "Sound effects");
inline constexpr TextId kOptionsHeading = Title(8, "Options");
inline constexpr TextId kLevelCompleteHeading = Title(9, "Level complete!");
inline constexpr TextId kLevelEditorTitle = Title(10, "Level editor");
inline constexpr TextId kTotalsHeading = Title(11, "Your totals");
inline constexpr TextId kTipHeading = Title(12, "Tip");
inline constexpr TextId kMyLevelsTitle = Title(20, "My levels");

// --- credit titles, in the order the roll shows them ---------------------------------------------------
inline constexpr TextId kGameDesignCredit = CreditTitle(1, "Game design");
inline constexpr TextId kProgrammingCredit = CreditTitle(2, "Programming");
inline constexpr TextId kLevelDesignCredit = CreditTitle(3, "Level design");
inline constexpr TextId kArtCredit = CreditTitle(4, "Art");
inline constexpr TextId kSoundCredit = CreditTitle(5, "Sound");
inline constexpr TextId kTranslationCredit = CreditTitle(6, "Translation");
inline constexpr TextId kTestingCredit = CreditTitle(7, "Testing");
inline constexpr TextId kSpecialThanksCredit = CreditTitle(8, "Special thanks");
inline constexpr TextId kClosingLineCredit = CreditTitle(9, "Thank you for playing!");

// --- labels ------------------------------------------------------------------------------------------
inline constexpr TextId kNextStageTag = Label(1, "Next");
inline constexpr TextId kSoundOnLabel = Label(2, "Sound on");
inline constexpr TextId kSoundOffLabel = Label(3, "Sound off");
inline constexpr TextId kBonusLabel = Label(4, "Bonus");
inline constexpr TextId kChapterCompleteLabel = Label(5, "Chapter complete!");
inline constexpr TextId kGameCompleteLabel = Label(6, "You finished the game!");
inline constexpr TextId kAchieverCompleteLabel = Label(7, "You are now an Achiever.");
inline constexpr TextId kTopAchieverCompleteLabel = Label(8, "You are a Top Achiever.");
inline constexpr TextId kSideWord = Label(14, "Side");
inline constexpr TextId kAchieverLabel = Label(15, "Achiever");
inline constexpr TextId kTopAchieverLabel = Label(16, "Top Achiever");
inline constexpr TextId kQuickSaveFailedLabel = Label(17, "The board could not be saved.");
inline constexpr TextId kProgressSaveFailedLabel = Label(18, "Your progress could not be saved.");
inline constexpr TextId kDiskFullLabel = Label(19, "The disk is full.");
inline constexpr TextId kNoPermissionLabel = Label(20, "no permission to write");
inline constexpr TextId kOtherReasonLabel = Label(21, "could not be written.");
inline constexpr TextId kPuzzleLabel = Label(60, "Puzzle {0}");
inline constexpr TextId kDailyPuzzleLabel = Label(61, "Daily puzzle {0}");
inline constexpr TextId kPuzzlesTitle = Label(62, "Puzzles");
inline constexpr TextId kRandomCardWord = Label(63, "Random");
inline constexpr TextId kTodayCardWord = Label(64, "Today");
inline constexpr TextId kMoreLevelsLabel = Label(80, "older levels in the folder are not shown.");
// The reasons of a broken "My levels" card, in the order of the problems a level file can have.
inline constexpr TextId kUnreadableFileLabel = Label(81, "The file cannot be read.");
inline constexpr TextId kTooLargeFileLabel = Label(82, "The file is too large.");
inline constexpr TextId kNotXmlFileLabel = Label(83, "The file is not XML.");
inline constexpr TextId kNoLevelFileLabel = Label(84, "The file holds no level.");
inline constexpr TextId kBadValueFileLabel = Label(85, "A value does not read.");
inline constexpr TextId kBadBoardFileLabel = Label(86, "Bad angle or side.");
inline constexpr TextId kNoNodesFileLabel = Label(87, "The level has no nodes.");

}  // namespace content::text
