/*
 * The ad network choice; settings give it by name or number.
 */
#pragma once

namespace PELLORA {

enum class AdType { IronSourceMediation = 0, AppLovin = 1, AppLovinMax = 2, GoogleAdMob = 3 };

}  // namespace PELLORA
