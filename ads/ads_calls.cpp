#include "ads/ads_calls.h"

#include "core/optional_components.h"

namespace marble::ads {

namespace {
constexpr const char* kAdsManager = "AdsManager";
}

void showIntertital() { CallIfPresent(kAdsManager, "showIntertital"); }
void LoadInter() { CallIfPresent(kAdsManager, "LoadInter"); }

}  // namespace marble::ads
