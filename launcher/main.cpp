// Stands in for the platform's application launcher: loads the program
// library from the launcher's own folder and calls its exported main.
#include <dlfcn.h>
#include <libgen.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    char self[PATH_MAX] = {0};
    ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (n <= 0) {
        perror("parivex: /proc/self/exe");
        return 1;
    }
    self[n] = '\0';
    char lib[PATH_MAX];
    snprintf(lib, sizeof(lib), "%s/libParivexHO.so", dirname(self));

    void* handle = dlopen(lib, RTLD_NOW | RTLD_GLOBAL);
    if (!handle) {
        fprintf(stderr, "parivex: %s\n", dlerror());
        return 1;
    }
    typedef int (*EntryFn)(int, char**);
    EntryFn entry = (EntryFn)dlsym(handle, "main");
    if (!entry) {
        fprintf(stderr, "parivex: %s\n", dlerror());
        return 1;
    }
    return entry(argc, argv);
}
