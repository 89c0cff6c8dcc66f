// obliczenia-batch: the design calculation over a CSV file, without a window.
#include "batch/batch.h"

#include <iostream>

int main(int argc, char **argv)
{
    std::ios::sync_with_stdio(false);
    return BatchMain(argc, argv, std::cin, std::cout, std::cerr);
}
