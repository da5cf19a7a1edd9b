#include "support/RuntimeFixture.h"

#include "support/ClickCounter.h"
#include "support/LifecycleProbe.h"

namespace ashfront::testing {

TestHost::Options RuntimeFixture(std::function<void(TypeRegistry&)> moreTypes) {
    TestHost::Options options;
    options.assets = TestHost::Fixture("runtime");
    options.extraTypes = [moreTypes = std::move(moreTypes)](TypeRegistry& types) {
        types.Register<LifecycleProbe>("LifecycleProbe");
        types.Register<ClickCounter>("ClickCounter");
        if (moreTypes) moreTypes(types);
    };
    return options;
}

}  // namespace ashfront::testing
