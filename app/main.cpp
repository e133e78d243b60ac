/*
 * Passes the words after the program's name to Main.
 */
#include "app/cli.h"

int main(int argc, char** argv) { return marble::app::Main(std::vector<std::string>(argv + 1, argv + argc)); }
