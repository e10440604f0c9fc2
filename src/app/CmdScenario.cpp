#include <cstdio>

#include "app/Commands.h"

namespace app {

int cmdScenario(Args& args, const CommonOptions& common) {
    (void)args;
    (void)common;
    std::fprintf(stderr, "tidewater: this build has no scenario command yet\n");
    return 1;
}

}  // namespace app
