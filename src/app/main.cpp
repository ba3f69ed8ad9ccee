#include <cstdio>
int main() { std::printf("hotaru %s\n", HOTARU_VERSION); }
