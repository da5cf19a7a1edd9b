/*
 * Forwards a behaviour's requests to the host's services: a changed enabled flag goes to the
 * object runtime, procedures and repeating calls go to the frame driver. Requests to the driver
 * carry *this as their owner. The host is reached through the game object, so the behaviour must
 * be attached first.
 */
#include "platform/objects/Behaviour.h"

#include "platform/objects/GameObject.h"
#include "platform/services/FrameDriver.h"
#include "platform/services/Host.h"
#include "platform/services/ObjectRuntime.h"

namespace ashfront {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the call, so the runtime already reads the new flag when it reacts.
    enabled_ = enabled;
    host().objects().OnBehaviourEnabled(*this, enabled);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

void Behaviour::StartProcedure(Procedure procedure) { host().frames().StartProcedure(*this, {}, std::move(procedure)); }

void Behaviour::StartProcedure(std::string_view name, Procedure procedure) {
    host().frames().StartProcedure(*this, name, std::move(procedure));
}

void Behaviour::StopProcedure(std::string_view name) { host().frames().StopProcedure(*this, name); }

void Behaviour::StopAllProcedures() { host().frames().StopAllProcedures(*this); }

void Behaviour::InvokeRepeating(std::string_view name, std::function<void()> action, float delay, float period) {
    host().frames().InvokeRepeating(*this, name, std::move(action), delay, period);
}

void Behaviour::CancelInvoke(std::string_view name) { host().frames().CancelInvoke(*this, name); }

}  // namespace ashfront
