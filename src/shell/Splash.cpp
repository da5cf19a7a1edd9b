/*
 * Begins the delayed load of the scene "Loading" as soon as it starts.
 */
#include "shell/Splash.h"

namespace ashfront {

void Splash::Reflect(TypeBuilder<Splash>& type) { type.Field("waitForSecond", &Splash::waitForSecond); }

void Splash::Start() { StartProcedure("LoadScene", LoadScene("Loading")); }

}  // namespace ashfront
