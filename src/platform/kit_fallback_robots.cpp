// Stand-ins for the two kit operations that the robot records and catalogues
// call, so that the library links before the platform backends are in. They
// are weak: the platform's own definitions replace them.
// TODO(merge): remove this file once the platform backends are merged.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/kit.h"

__attribute__((weak)) int KitRandom(int n) { return n <= 0 ? 0 : std::rand() % (n + 1); }

__attribute__((weak)) FILE* KitOpenFile(const char* name, const char* mode) {
    std::string path = name ? name : "";
    for (char& c : path)
        if (c == '\\') c = '/';
    return std::fopen(path.c_str(), mode);
}
