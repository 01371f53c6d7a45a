#pragma once

// The real window driven the user's way, with a host that answers its dialogs from a script.

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "font/AafFile.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"
#include "support/TestFonts.h"
#include "ui/qt/FontPropertiesDialog.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/StatusBar.h"
#include "ui/qt/WindowHost.h"

inline void PrintTo(const QColor& colour, std::ostream* out) {
    *out << "rgb(" << colour.red() << ", " << colour.green() << ", " << colour.blue() << ")";
}

namespace vorlith::test {

inline void WriteFontFile(const std::string& path, const FontModel& font) { WriteBytes(path, WriteAaf(font)); }

struct ErrorShown {
    std::string Message;
    std::string Detail;
    bool OpenEnabled = false;
    bool SaveEnabled = false;
    bool GoEnabled = false;
};

// The scripted answers, with the window each dialog belonged to and the main window's buttons
// as each error box was shown; the properties dialog runs for real, typed into by a script.
class ScriptedHost : public ScriptedDialogs<WindowHost, ErrorShown> {
public:
    using PropertiesScript = std::function<void(TFProp&)>;

    std::deque<PropertiesScript> PropertiesScripts;
    int ModalRuns = 0;
    TMainF* Window = nullptr;

    // The window each open dialog and error box belonged to.
    std::vector<QWidget*> OpenOwners;
    std::vector<QWidget*> ErrorOwners;
    QWidget* Owner = nullptr;
    QWidget* DialogOwner() const override { return Owner; }
    void SetDialogOwner(QWidget* owner) override { Owner = owner; }

    void ShowErrorBox(const std::string& message, const std::string& detail) override {
        ErrorShown shown{message, detail};
        ErrorOwners.push_back(Owner);
        if (Window != nullptr) {
            shown.OpenEnabled = Window->OpenB->isEnabled();
            shown.SaveEnabled = Window->SaveB->isEnabled();
            shown.GoEnabled = Window->GoB->isEnabled();
        }
        Errors.push_back(shown);
    }
    // The real dialog runs; the script types and clicks in it like the user.
    int RunModal(TFProp& dialog) override {
        ++ModalRuns;
        if (PropertiesScripts.empty()) {
            ADD_FAILURE() << "the properties dialog opened without a script";
            return 0;
        }
        PropertiesScript script = std::move(PropertiesScripts.front());
        PropertiesScripts.pop_front();
        QTimer::singleShot(0, &dialog, [&dialog, script] {
            script(dialog);
            if (dialog.isVisible()) {
                ADD_FAILURE() << "the script left the properties dialog open";
                dialog.done(0);
            }
        });
        return dialog.exec();
    }

protected:
    void OpenRunning() override { OpenOwners.push_back(Owner); }
};

class WindowTest : public testing::Test {
protected:
    WindowTest() : window(host) {
        host.Window = &window;
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    void ChooseInput(const std::optional<std::string>& answer) {
        host.OpenAnswers.push_back(answer);
        Click(window.OpenB);
    }
    void ChooseOutput(const std::optional<std::string>& answer) {
        host.SaveAnswers.push_back(answer);
        Click(window.SaveB);
    }
    void ClickStrip(Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(&window, button, modifiers, at);
    }
    void ClickStatusBar() { QTest::mouseClick(window.StatBar, Qt::LeftButton, {}, QPoint(200, 8)); }

    std::vector<std::string> Panels() const {
        std::vector<std::string> texts;
        for (int i = 0; i < TStatusBar::PanelCount; ++i) {
            texts.push_back(window.StatBar->PanelText(i).toStdString());
        }
        return texts;
    }
    QImage Grab() { return window.grab().toImage(); }
    // What the screen holds of the window once the pending paints are done. Unlike Grab, which
    // paints the window afresh, it still shows what the window never asked to repaint.
    QImage Shown() {
        QCoreApplication::processEvents();
        return window.screen()->grabWindow(window.winId()).toImage();
    }
    QColor Background() const { return window.palette().color(QPalette::Button); }

    // A font file chosen as the input, so that the strip takes picks.
    void LoadSampleFont(const FontModel& font = SampleFont()) {
        const std::string path = folder.File("sample.aaf");
        WriteFontFile(path, font);
        ChooseInput(path);
        ASSERT_EQ(window.Engine().State.InFileName, path);
    }

    TempDir folder;
    ScriptedHost host;
    TMainF window;
};

}  // namespace vorlith::test
