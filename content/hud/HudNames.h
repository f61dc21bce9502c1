#pragma once

// Names of the HUD's repeated parts, spelled once for the builders that make them and the code
// that finds them by name.
namespace hud_names {

inline constexpr const char* kTitle = "Title";      // a card's or screen's heading label
inline constexpr const char* kCaption = "Caption";  // the label on a button or a band
inline constexpr const char* kCard = "Card";        // a popup's panel
inline constexpr const char* kShade = "Shade";      // the dimming behind a popup
inline constexpr const char* kFill = "Fill";        // the moving part of a bar
inline constexpr const char* kGroove = "Groove";    // the track a fill or a knob runs in
inline constexpr const char* kPreview = "Preview";  // the picture of what a button offers
inline constexpr const char* kPrice = "Price";      // the price on an offer's button
// The coin picture of a gold counter; flying coins head for it.
inline constexpr const char* kCoinIcon = "Coin";

}  // namespace hud_names
