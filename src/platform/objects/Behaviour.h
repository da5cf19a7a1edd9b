#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/objects/Component.h"
#include "platform/objects/Procedure.h"

namespace ashfront {

// A component with a lifecycle: the host creates it (Awake), enables it (OnEnable), runs its
// first frame (Start) and then every frame (Update) while it and its object are active.
class Behaviour : public Component {
public:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Active and enabled, with an active object: the condition for frame calls.
    bool isActiveAndEnabled() const;

    // Timed procedures owned by this behaviour; they end when it is destroyed.
    void StartProcedure(Procedure procedure);
    void StartProcedure(std::string_view name, Procedure procedure);
    void StopProcedure(std::string_view name);
    void StopAllProcedures();

    // Calls action after delay seconds of game time, then every period seconds.
    void InvokeRepeating(std::string_view name, std::function<void()> action, float delay, float period);
    void CancelInvoke(std::string_view name);

    // Lifecycle bookkeeping, kept by the object runtime.
    struct LifecycleState {
        bool awoken = false;
        bool started = false;
        bool destroyed = false;
        bool wasEnabled = false;      // OnEnable ran and OnDisable has not yet
        bool updating = false;        // gets its Update every frame
        bool listed = false;          // has an entry in the runtime's frame list, live or not
        bool queuedForStart = false;  // waiting for its first frame
    };
    LifecycleState& lifecycle() { return lifecycle_; }
    const LifecycleState& lifecycle() const { return lifecycle_; }

private:
    bool enabled_ = true;
    LifecycleState lifecycle_;
};

}  // namespace ashfront
