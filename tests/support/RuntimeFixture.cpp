/*
 * Prepares host options over the runtime fixture scenes, with a hook that registers the two probe
 * types before the test's own.
 */
#include "support/RuntimeFixture.h"

#include "support/ClickCounter.h"
#include "support/LifecycleProbe.h"

namespace ashfront::testing {

TestHost::Options RuntimeFixture(std::function<void(TypeRegistry&)> moreTypes) {
    TestHost::Options options = TestHost::OverFixture("runtime");
    options.extraTypes = [moreTypes = std::move(moreTypes)](TypeRegistry& types) {
        types.Register<LifecycleProbe>("LifecycleProbe");
        types.Register<ClickCounter>("ClickCounter");
        // The default argument is an empty function, and calling one would throw.
        if (moreTypes) moreTypes(types);
    };
    return options;
}

}  // namespace ashfront::testing
