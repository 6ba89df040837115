/*
 * Hands the command line to ZartoFX::main and returns its result.
 */
#include "zartofx/uiBuild/BrisVale/ZartoFX.h"

int main(int argc, char** argv) { return zartofx::uiBuild::BrisVale::ZartoFX::main(argc, argv); }
