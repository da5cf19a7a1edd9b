/*
 * Creates two parentless objects, one for CheckForUpdate and one for CrossPromotion, each under
 * its class's own kObjectName and both given the same settings.
 */
#include "promo/AutoRunScript.h"

#include "platform/objects/GameObject.h"
#include "platform/services/Host.h"
#include "platform/services/ObjectRuntime.h"
#include "promo/CheckForUpdate.h"
#include "promo/CrossPromotion.h"

namespace ashfront {

void AutoRunScript::OnRuntimeMethodLoad(Host& host, const PromoSettings& settings) {
    ObjectRuntime& objects = host.objects();
    objects.CreateObject(CheckForUpdate::kObjectName, nullptr).AddComponent<CheckForUpdate>(settings);
    objects.CreateObject(CrossPromotion::kObjectName, nullptr).AddComponent<CrossPromotion>(settings);
}

}  // namespace ashfront
