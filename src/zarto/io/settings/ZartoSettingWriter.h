#pragma once
// Writes the settings object into the settings file, replacing its content.
#include <string>

#include "zarto/Forward.h"
#include "zarto/io/zrt/AbsZRT.h"

namespace zarto::io::settings {

class ZartoSettingWriter : public zrt::AbsZRT {
public:
    explicit ZartoSettingWriter(ZartoSettings& settings) : settings_(&settings) {}

    // The whole text is made before the file is opened, so a failure while
    // building it never leaves the old file truncated. A file that cannot be
    // written is reported as "E015"; answers success.
    bool writeToFile();
    // The text writeToFile puts in the file.
    std::string settingsText() const;

private:
    ZartoSettings* settings_;
};

}  // namespace zarto::io::settings
