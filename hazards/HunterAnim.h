#pragma once

#include <string_view>

// The hunters' animator parameters and clip events, spelled once for the hunters and their models.
namespace hunter_anim {

inline constexpr std::string_view kHunting = "Hunting";               // bool: throwing or swinging at will
inline constexpr std::string_view kAttack = "Attack";                 // bool: the sword hunter's swing
inline constexpr std::string_view kIsStanding = "IsStanding";         // trigger: back up after the ragdoll
inline constexpr std::string_view kReleaseEvent = "Javelin";          // the throw lets go of the javelin
inline constexpr std::string_view kReloadEvent = "SetInitPosActive";  // a fresh javelin in the hand

}  // namespace hunter_anim
