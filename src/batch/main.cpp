// obliczenia-batch: the design calculation over a CSV file, without a window.
#include "batch/batch.h"

#include <iostream>
#include <string_view>

int main(int argc, char **argv)
{
    std::ios::sync_with_stdio(false);
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::cout << "obliczenia-batch " OBL_VERSION "\n";
        return kBatchOk;
    }
    return BatchMain(argc, argv, std::cin, std::cout, std::cerr);
}
