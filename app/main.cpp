/*
 * Passes the arguments and kProject to Run and returns its status.
 */
#include "app/project.h"

int main(int argc, char** argv) {
    return rudizer::Run(argc, argv, rudizer::kProject);
}
