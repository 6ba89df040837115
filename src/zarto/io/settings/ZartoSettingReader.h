#pragma once
// Reads the settings file into its settings object.
#include "zarto/Forward.h"
#include "zarto/io/zrt/AbsZRT.h"

namespace zarto::io::settings {

class ZartoSettingReader : public zrt::AbsZRT {
public:
    explicit ZartoSettingReader(ZartoSettings& settings) : settings_(&settings) {}

    // True when the whole file was read; false after a reported failure
    // ("E017" not opened, "E019" not read, "E020" not the expected tree),
    // with the values read up to the failure kept.
    bool readFromFile();

private:
    ZartoSettings* settings_;
};

}  // namespace zarto::io::settings
