#include <cstdio>

int main() {
    std::puts("Brawnquest: the game is being assembled");
    return 0;
}
