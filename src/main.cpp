// Program entry. The start-up sequence of the client is not built yet: say so and stop.
#include <cstdio>

int main() {
    std::fprintf(stderr,
                 "qm: the client's start-up is not built yet; this build only runs the tests "
                 "(scripts/test).\n");
    return 2;
}
