#pragma once
// The chooser's three lists. A click makes the entry under the mouse the
// current one (none over the empty area, and then the click does nothing);
// the list's record for the recorder is its own text for that entry.
#include <string>

#include "zartofx/app/act/FX_AbsListBox.h"

namespace zartofx::uiBuild::FileChooser {

class FX_FileChooserDialog;

class FX_AbsFileChooserDialogList : public app::act::FX_AbsListBox {
public:
    FX_FileChooserDialog& dialog() const { return *dialog_; }
    void initValues() override {}
    void logEvent(int x, int y, int eventId, const std::string& text, int level, int extra) override;
    // The current entry as the recorder writes it; empty for none.
    virtual std::string stringForEventLogger() const;
    // Takes the current entry and the click count, then `clicked`.
    void myActionPerformed(QObject* event) override;

protected:
    FX_AbsFileChooserDialogList(zarto::app::inter::AppMainWindow_I* owner, int eventId, FX_FileChooserDialog& dialog);
    virtual void clicked(const std::string& entry, int count) = 0;
    // The items become the texts; a text equal to `current` is highlighted.
    void fill(const std::vector<std::string>& texts, const std::string& current);

private:
    FX_FileChooserDialog* dialog_;
};

class FX_FileListBox : public FX_AbsFileChooserDialogList {
public:
    FX_FileListBox(zarto::app::inter::AppMainWindow_I* owner, FX_FileChooserDialog& dialog);
    void updateUI() override;

protected:
    void clicked(const std::string& entry, int count) override;
};

class FX_RecentDirectoryList : public FX_AbsFileChooserDialogList {
public:
    FX_RecentDirectoryList(zarto::app::inter::AppMainWindow_I* owner, FX_FileChooserDialog& dialog);
    void updateUI() override;

protected:
    void clicked(const std::string& entry, int count) override;
};

class FX_RecentFileList : public FX_AbsFileChooserDialogList {
public:
    FX_RecentFileList(zarto::app::inter::AppMainWindow_I* owner, FX_FileChooserDialog& dialog);
    void updateUI() override;

protected:
    void clicked(const std::string& entry, int count) override;
};

}  // namespace zartofx::uiBuild::FileChooser
