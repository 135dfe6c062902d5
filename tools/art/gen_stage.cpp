#include "Image.h"
namespace { void generate(const std::string&) {} }
int main(int argc, char** argv) { return art::runGenerator(argc, argv, "qtr_gen_stage", generate); }
