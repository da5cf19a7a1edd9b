#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/objects/Behaviour.h"
#include "platform/objects/GameObject.h"
#include "platform/reflection/TypeBuilder.h"

namespace ashfront::testing {

class TestHost;

// A behaviour that logs every lifecycle call it gets ("Probe: Start Menu"), so that a test can
// read back the order in which the runtime made them, across objects.
class LifecycleProbe : public Behaviour {
public:
    Ref<GameObject> peer;  // looked at in Awake and OnEnable
    std::string faultIn;   // "Awake", "Start" or "Update": that call throws
    std::int32_t destroyPeerOnFrame = 0;  // in its Update of that frame, destroys the peer

    std::string peerAtAwake;  // the peer's name as Awake saw it; empty when it saw none
    bool peerActiveAtEnable = false;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<LifecycleProbe>& type);
    // The calls logged so far, as "Start Menu", in order; taken.
    static std::vector<std::string> TakeCalls(TestHost& host);

private:
    void Record(std::string_view call);
};

}  // namespace ashfront::testing
