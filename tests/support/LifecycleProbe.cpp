/*
 * Writes each lifecycle call to the host's log as a prefixed line and lets a test collect those
 * lines in order. Every override goes through Record, which can also throw on request, and the log
 * is shared, so calls on different objects keep their relative order.
 */
#include "support/LifecycleProbe.h"

#include <stdexcept>

#include "platform/services/AppShell.h"
#include "platform/services/FrameDriver.h"
#include "platform/services/Host.h"
#include "platform/services/ObjectRuntime.h"
#include "support/TestHost.h"

namespace ashfront::testing {

namespace {

constexpr std::string_view kPrefix = "Probe: ";

}  // namespace

void LifecycleProbe::Record(std::string_view call) {
    // Logged before the throw, so a call that faults still appears in the record.
    host().shell().Log(std::string(kPrefix) + std::string(call) + " " + gameObject().name());
    if (faultIn == call) throw std::runtime_error("probe fault in " + faultIn);
}

void LifecycleProbe::Awake() {
    if (peer) peerAtAwake = peer->name();
    Record("Awake");
}

void LifecycleProbe::OnEnable() {
    peerActiveAtEnable = peer && peer->activeInHierarchy();
    Record("OnEnable");
}

void LifecycleProbe::Start() { Record("Start"); }

void LifecycleProbe::Update() {
    Record("Update");
    // Zero turns this off; a scene that sets a frame must set peer too, as it is dereferenced
    // here.
    if (destroyPeerOnFrame != 0 && host().frames().frameCount() == destroyPeerOnFrame) host().objects().Destroy(*peer);
}

void LifecycleProbe::OnDisable() { Record("OnDisable"); }

void LifecycleProbe::OnDestroy() { Record("OnDestroy"); }

void LifecycleProbe::Reflect(TypeBuilder<LifecycleProbe>& type) {
    type.Field("peer", &LifecycleProbe::peer)
        .Field("faultIn", &LifecycleProbe::faultIn)
        .Field("destroyPeerOnFrame", &LifecycleProbe::destroyPeerOnFrame);
}

std::vector<std::string> LifecycleProbe::TakeCalls(TestHost& host) {
    std::vector<std::string> calls;
    // Takes every waiting Info line; those without the prefix are dropped, so a later TakeLines
    // will not return them.
    for (std::string& line : host.TakeLines(LogLevel::Info))
        if (line.starts_with(kPrefix)) calls.push_back(line.substr(kPrefix.size()));
    return calls;
}

}  // namespace ashfront::testing
