// The look that more than one scene shares: the palette of docs/art.md, the sorting orders and
// depths of the layers every scene draws, the overlay's fixed size and the common durations. A
// value that one scene alone uses stays at the top of its builder.
#pragma once

#include <cstdint>

#include "common/constants/Enums.h"
#include "engine/Math.h"

namespace content::theme {

/// A colour from its 0xRRGGBB code, opaque.
constexpr engine::Color Hex(unsigned rgb) {
  return {static_cast<float>((rgb >> 16) & 0xFFu) / 255.0f, static_cast<float>((rgb >> 8) & 0xFFu) / 255.0f,
          static_cast<float>(rgb & 0xFFu) / 255.0f, 1.0f};
}

// --- palette (docs/art.md) -------------------------------------------------------------------------
constexpr engine::Color kInk = Hex(0x1F2A44);
constexpr engine::Color kInkLight = Hex(0x2B3A5C);
constexpr engine::Color kSlate = Hex(0x4A5B7E);
constexpr engine::Color kTeal = Hex(0x2BB3A3);
constexpr engine::Color kTealLight = Hex(0x5FDCCB);
constexpr engine::Color kCoral = Hex(0xF26D5B);
constexpr engine::Color kGold = Hex(0xF6B93B);
constexpr engine::Color kLavender = Hex(0x8E7CC3);
constexpr engine::Color kSky = Hex(0x5BB6E6);
constexpr engine::Color kGrey = Hex(0x9AA5B8);
constexpr engine::Color kPaper = Hex(0xF7F3EA);
/// What lines drawn over a plain colour background are tinted with (the main view's rule).
constexpr engine::Color kThemeColorOnPlainBackground{1.0f, 1.0f, 1.0f, 0.25f};
/// What lines drawn over a picture background are tinted with: light over the dark pictures, ink
/// over the light ones.
constexpr engine::Color kThemeColorOnDarkPicture{1.0f, 1.0f, 1.0f, 0.3f};
constexpr engine::Color kThemeColorOnLightPicture{0.12f, 0.16f, 0.27f, 0.35f};

// --- cameras -----------------------------------------------------------------------------------------
/// Cameras stand this far in front of the world (z = 0), looking along +z.
constexpr float kCameraZ = -10.0f;
/// The overlay is laid out on a 10-unit-high screen at any window size.
constexpr float kOverlayCameraSize = 5.0f;
/// Half the visible height of a board camera at its widest zoom.
constexpr float kBoardCameraSize = 5.0f;
/// The widest window the curtains must still cover (width over height).
constexpr float kWidestAspect = 3.0f;

// --- sorting orders ------------------------------------------------------------------------------------
constexpr int kBarrierOrder = -10;
constexpr int kConnectionLineOrder = 0;
constexpr int kNodeOrder = 10;
constexpr int kHintOrder = 20;
/// Interface objects start here; a dialog draws above every button behind it.
constexpr int kOverlayOrder = 100;
constexpr int kDialogOrder = 500;
/// Messages that must be read whatever is open (a save that failed) draw above the dialogs.
constexpr int kNoticeOrder = 900;
/// Curtains cover everything their camera draws.
constexpr int kCurtainOrder = 30000;

// --- layout (docs/UX.md) -------------------------------------------------------------------------------
/// The safe margin: what the player touches or reads keeps this far from every edge of the overlay.
constexpr float kEdge = 0.3f;
/// The gap between two touch targets side by side.
constexpr float kGap = 0.25f;

// --- sizes -------------------------------------------------------------------------------------------
/// Node art: the 256-pixel canvases are one unit across, the node's width.
constexpr float kNodePixelsPerUnit = 256.0f;
/// A node's proportions, in node widths (docs/art.md), on the board and in the tutorial's pictures:
/// the selection marker's arcs lie outside the rim, the dark edge just outside it, and the count's
/// digits are about 0.45 widths tall (DejaVu's ascent is about 93 font pixels at size 100).
constexpr float kNodeMarkerScale = 1.45f;
constexpr float kNodeEdgeScale = 1.12f;
constexpr float kNodeCountCharacterScale = 0.048f;
constexpr float kBarrierLineWidth = 0.25f;
/// Touch targets of the interface: at least this big (overlay units).
constexpr float kButtonSize = 0.9f;
/// Interface text: title, body and small, as character sizes.
constexpr float kTitleCharacterSize = 0.05f;
constexpr float kBodyCharacterSize = 0.035f;
constexpr float kSmallCharacterSize = 0.025f;

// --- timing --------------------------------------------------------------------------------------------
constexpr int kTargetFrameRate = 60;
constexpr float kDialogGlideSeconds = 0.15f;
constexpr float kSceneFadeSeconds = 0.3f;
constexpr float kButtonPressSeconds = 0.1f;
constexpr float kButtonPressScale = 0.9f;

// --- layers ------------------------------------------------------------------------------------------
constexpr std::uint32_t Bit(common::Layer layer) { return 1u << common::LayerIndex(layer); }

}  // namespace content::theme
