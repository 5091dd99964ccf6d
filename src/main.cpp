#include <cstdio>

int main() {
    std::fputs("velto: the menu is not built yet\n", stderr);
    return 1;
}
