#include <cstdio>

// Temporary entry point while the runner is being written.
int main() {
    std::puts("bubblecub");
    return 0;
}
