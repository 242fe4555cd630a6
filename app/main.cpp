#include <cstdio>

int main() {
    std::puts("onethumb: running headless (no window yet)");
    return 0;
}
