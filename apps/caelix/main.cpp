#include <cstdio>

int main()
{
    std::printf("Caelix\n");
    return 0;
}
