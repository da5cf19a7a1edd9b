#pragma once

#include <functional>

#include "support/TestHost.h"

namespace ashfront::testing {

// A host over the runtime's fixture scenes (tests/fixtures/runtime), with the probe types those
// scenes name and whatever else the test registers.
TestHost::Options RuntimeFixture(std::function<void(TypeRegistry&)> moreTypes = {});

}  // namespace ashfront::testing
