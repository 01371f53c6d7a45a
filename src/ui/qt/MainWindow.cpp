#include "ui/qt/MainWindow.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTextDocument>

#include "ui/qt/FontPropertiesDialog.h"
#include "ui/qt/FormLook.h"
#include "ui/qt/LevelSwatches.h"
#include "ui/qt/ScreenCentre.h"
#include "ui/qt/ShortenPath.h"
#include "ui/qt/SpinEdit.h"
#include "ui/qt/StatusBar.h"

namespace vorlith {

namespace {

QPushButton* MakeButton(const char* name, const char* caption, const QRect& place, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setGeometry(place);
    return button;
}

QLabel* MakeLabel(const char* name, const char* caption, const QRect& place, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place);
    return label;
}

// A hint shows its text as it is, even a file name that looks like markup.
QString PlainHint(const std::string& text) {
    QString hint = QString::fromStdString(text);
    if (!Qt::mightBeRichText(hint)) {
        return hint;
    }
    return QStringLiteral("<p style='white-space:pre'>") + hint.toHtmlEscaped() + QStringLiteral("</p>");
}

}  // namespace

TMainF::TMainF(DialogHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      OpenB(MakeButton("OpenB", "Input file", QRect(255, 5, 70, 23), this)),
      SaveB(MakeButton("SaveB", "Output file", QRect(255, 37, 70, 23), this)),
      OpenLabel(MakeLabel("OpenLabel", "", QRect(13, 8, 131, 13), this)),
      SaveLabel(MakeLabel("SaveLabel", "", QRect(13, 44, 131, 13), this)),
      GoB(MakeButton("GoB", "Go!", QRect(256, 99, 70, 23), this)),
      StatBar(new TStatusBar(this)),
      Label2(MakeLabel("Label2", "Vorlith fonts", QRect(255, 65, 72, 13), this)),
      Label3(MakeLabel("Label3", "See README", QRect(258, 82, 65, 13), this)),
      FProp(nullptr),
      host_(host),
      engine_(*this) {
    setObjectName(QStringLiteral("MainF"));
    setWindowTitle(QStringLiteral("Vorlith font converter"));
    ApplyFormLook(*this, ClientWidth, ClientHeight);

    // Like the path labels, the two text lines take the size of their captions.
    Label2->adjustSize();
    Label3->adjustSize();
    StatBar->setObjectName(QStringLiteral("StatBar"));
    StatBar->setGeometry(0, 127, ClientWidth, 16);
    SaveB->setEnabled(false);
    GoB->setEnabled(false);
    setTabOrder(OpenB, SaveB);
    setTabOrder(SaveB, GoB);

    connect(OpenB, &QPushButton::clicked, this, &TMainF::OpenBClick);
    connect(SaveB, &QPushButton::clicked, this, &TMainF::SaveBClick);
    connect(GoB, &QPushButton::clicked, this, &TMainF::GoBClick);
    connect(StatBar, &TStatusBar::Clicked, this, &TMainF::StatBarClick);

    FormCreate();
    FProp = new TFProp(this);
}

TMainF::~TMainF() = default;

void TMainF::FormCreate() {
    // No files chosen and the ramp from black to pure green; the labels show the empty choice.
    engine_.StartUp();
    ShowPath(*SaveLabel, NotSelected);
    ShowPath(*OpenLabel, NotSelected);
}

void TMainF::ShowPath(QLabel& label, const std::string& fileName) {
    std::string caption = fileName;
    ShortenPath(caption);
    label.setToolTip(PlainHint(fileName));
    label.setText(QString::fromStdString(caption));
    label.adjustSize();
}

void TMainF::OpenBClick() {
    ConversionState& state = engine_.State;
    OpenDialog.Filter = "Input file (*.aaf,*.bmp)|*.AAF;*.BMP";
    OpenDialog.Title = "Select input file (bitmap or font)";
    if (const std::optional<std::string> chosen = host_.RunOpenDialog(OpenDialog)) {
        OpenDialog.FileName = *chosen;
        switch (InputTypeOf(*chosen)) {
            case InputType::Font:
                state.FontToSheet = true;
                state.InFileName = *chosen;
                engine_.LoadFont();
                SaveDialog.DefaultExt = "bmp";
                SaveDialog.Filter = "Bitmap file (*.bmp)|*.BMP";
                SaveDialog.Title = "Select output bitmap file";
                break;
            case InputType::Sheet:
                state.FontToSheet = false;
                state.InFileName = *chosen;
                engine_.LoadSheet();
                SaveDialog.DefaultExt = "aaf";
                SaveDialog.Filter = "Vorlith font file (*.aaf)|*.AAF";
                SaveDialog.Title = "Select output font file";
                break;
            case InputType::Unknown:
                ShowError(WrongTypeMessage, std::string());
                break;
        }
        ShowPath(*SaveLabel, NotSelected);
        state.OutFileName = NotSelected;
        GoB->setEnabled(false);
        SaveB->setEnabled(false);
        ShowPath(*OpenLabel, state.InFileName);
        // A sheet brings its own level colours; the closing dialog would have uncovered the strip.
        update();
    }
    if (state.InFileName != NotSelected) {
        SaveB->setEnabled(true);
    }
    GoB->setText(QStringLiteral("Go!"));
}

void TMainF::SaveBClick() {
    ConversionState& state = engine_.State;
    const std::optional<std::string> chosen = host_.RunSaveDialog(SaveDialog);
    if (!chosen) {
        return;
    }
    SaveDialog.FileName = *chosen;
    ShowPath(*SaveLabel, *chosen);
    state.OutFileName = *chosen;
    if (state.InFileName != NotSelected && state.OutFileName != NotSelected) {
        GoB->setEnabled(true);
    }
    GoB->setText(QStringLiteral("Go!"));
}

void TMainF::GoBClick() {
    OpenB->setEnabled(false);
    SaveB->setEnabled(false);
    GoB->setEnabled(false);
    if (engine_.SaveOutput()) {
        GoB->setText(QStringLiteral("Ok!"));
    }
    OpenB->setEnabled(true);
    SaveB->setEnabled(true);
    GoB->setEnabled(true);
}

void TMainF::FormPaint(QPainter& canvas) { PaintLevels(canvas, engine_.Ramp, palette().color(QPalette::WindowText)); }

void TMainF::FormMouseUp(Qt::MouseButton button, int x, int y) {
    if (!engine_.State.FontToSheet || !InPickArea(x, y)) {
        return;
    }
    TColor* end = nullptr;
    if (button == Qt::LeftButton) {
        end = &engine_.Ramp.HighColor;
    } else if (button == Qt::RightButton) {
        end = &engine_.Ramp.LowColor;
    } else {
        return;
    }
    const std::optional<TColor> chosen = host_.RunColorDialog(ColDialog.Color);
    if (!chosen) {
        return;
    }
    ColDialog.Color = *chosen;
    *end = *chosen;
    MakeLevelColors(engine_.Ramp);
    repaint(StripOutline);
}

void TMainF::StatBarClick() {
    FontModel& font = engine_.Font;
    if (engine_.State.InFileName == NotSelected) {
        return;
    }
    FProp->SpinEdit3->SetValue(font.SpaceWidth);
    FProp->SpinEdit4->SetValue(font.HorzGap);
    FProp->SpinEdit5->SetValue(font.VertGap);
    if (host_.RunModal(*FProp) != TFProp::OkResult) {
        return;
    }
    font.SpaceWidth = static_cast<std::uint16_t>(FProp->SpinEdit3->Value());
    font.HorzGap = static_cast<std::uint16_t>(FProp->SpinEdit4->Value());
    font.VertGap = static_cast<std::uint16_t>(FProp->SpinEdit5->Value());
    engine_.ShowFontInfo();
}

void TMainF::ShowError(const std::string& message, const std::string& detail) { host_.ShowErrorBox(message, detail); }

void TMainF::ShowNote(const std::string& note) {
    const std::string hint =
        engine_.MetricsLost
            ? "Set Space Width, Horizontal Gap and Vertical Gap in the font properties (click the status bar) "
              "before Go!"
            : std::string();
    host_.ShowNoteBox("The sheet was " + note, hint);
}

void TMainF::ShowFontInfo(const std::array<std::string, 4>& panels) {
    for (int i = 0; i < TStatusBar::PanelCount; ++i) {
        StatBar->SetPanelText(i, QString::fromStdString(panels[static_cast<std::size_t>(i)]));
    }
}

void TMainF::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    FormPaint(canvas);
}

void TMainF::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    FormMouseUp(event->button(), at.x(), at.y());
}

// Placed once, when the frame around the window is known.
void TMainF::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!placed_) {
        CentreOnScreen(*this);
        placed_ = true;
    }
}

}  // namespace vorlith
