/*
 * The program's main window: buttons and labels at fixed places, a status bar, and a strip of
 * level swatches painted straight onto the form. Its handlers turn Qt events into calls on flow_,
 * which decides what happens and reaches back through methods such as ShowPath, ShowPanels and
 * SetButtonEnabled. The flow's FormCreate has to wait until the widgets it may touch exist. The
 * Translate window is built on first use, works on the same flow and is kept from then on.
 */
#include "ui/qt/MainWindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTextDocument>
#include <QToolTip>
#include <QUrl>

#include "ui/ShortenPath.h"
#include "ui/TrueTypeOpener.h"
#include "ui/qt/FontPropertiesDialog.h"
#include "ui/qt/FormLook.h"
#include "ui/qt/LevelSwatches.h"
#include "ui/qt/ScreenCentre.h"
#include "ui/qt/SpinEdit.h"
#include "ui/qt/StatusBar.h"
#include "ui/qt/TranslateWindow.h"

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
    // Keeps a path that contains markup characters from being rendered as rich text; the link
    // label is switched to rich text later.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place);
    return label;
}

// A hint shows its text as it is, even a file name that looks like markup.
QString PlainHint(const std::string& text) {
    QString hint = QString::fromStdString(text);
    // A tooltip has no plain text setting: Qt guesses, and renders what looks like markup. Such a
    // text is escaped and wrapped as rich text of its own, where the pre style keeps its spaces
    // and stops line breaks. Other text goes through unchanged.
    if (!Qt::mightBeRichText(hint)) {
        return hint;
    }
    return QStringLiteral("<p style='white-space:pre'>") + hint.toHtmlEscaped() + QStringLiteral("</p>");
}

}  // namespace

// The widgets are children of the form, which deletes them. FProp stays null until the end of the
// body. The window flags offer no maximise button, in keeping with the fixed client size.
TMainF::TMainF(WindowHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      OpenB(MakeButton("OpenB", "Input file", QRect(255, 5, 70, 23), this)),
      SaveB(MakeButton("SaveB", "Output file", QRect(255, 37, 70, 23), this)),
      OpenLabel(MakeLabel("OpenLabel", "", QRect(13, 8, 131, 13), this)),
      SaveLabel(MakeLabel("SaveLabel", "", QRect(13, 44, 131, 13), this)),
      GoB(MakeButton("GoB", "Go!", QRect(256, 99, 70, 23), this)),
      StatBar(new TStatusBar(this)),
      Label2(MakeLabel("Label2", "Vorlith fonts", QRect(255, 65, 72, 13), this)),
      Label3(MakeLabel("Label3", "", QRect(258, 82, 65, 13), this)),
      FProp(nullptr),
      host_(host),
      flow_(*this, host) {
    setObjectName(QStringLiteral("MainF"));
    setWindowTitle(QString::fromStdString(MainTitle));
    ApplyFormLook(*this, ClientWidth, ClientHeight);
    setAcceptDrops(true);

    // The second text line opens the Translate window.
    Label3->setTextFormat(Qt::RichText);
    Label3->setText(QStringLiteral("<a href=\"translate\">Translate...</a>"));
    Label3->setToolTip(QStringLiteral("See the font, check a translation's text and fill what it lacks"));
    // The link's target is ignored; the label has one link, and activating it opens the window
    // whatever it names.
    connect(Label3, &QLabel::linkActivated, this, [this] { ShowTranslate(); });
    // Reached with Tab after the buttons, opened with Enter or Space, like any link.
    Label3->setFocusPolicy(Qt::StrongFocus);
    // A label does not act on Enter or Space in the way wanted here, and the form draws its focus
    // frame, so eventFilter watches both its keys and its focus changes.
    Label3->installEventFilter(this);
    // Like the path labels, the two text lines take the size of their captions.
    Label2->adjustSize();
    Label3->adjustSize();
    StatBar->setObjectName(QStringLiteral("StatBar"));
    StatBar->setGeometry(0, 127, ClientWidth, 16);
    StatBar->setToolTip(QString::fromStdString(StatusBarHint));
    // Disabled before FormCreate runs, so that a state set by the flow is not overwritten here.
    SaveB->setEnabled(false);
    GoB->setEnabled(false);
    // Each call places its second widget right after its first, so the pairs must come in this
    // order to form one chain.
    setTabOrder(OpenB, SaveB);
    setTabOrder(SaveB, GoB);
    setTabOrder(GoB, Label3);

    // The status bar's and the strip's keys, which their tooltips name.
    const auto key = [this](const QKeySequence& sequence, auto action) {
        connect(new QShortcut(sequence, this), &QShortcut::activated, this, action);
    };
    key(QKeySequence(Qt::ALT | Qt::Key_Return), [this] { flow_.StatBarClick(); });
    // Return and the keypad's Enter are different keys to Qt, so each needs its own shortcut.
    key(QKeySequence(Qt::ALT | Qt::Key_Enter), [this] { flow_.StatBarClick(); });
    // Ctrl+9 and Ctrl+0 stand for the left and the right mouse button on the strip.
    key(QKeySequence(Qt::CTRL | Qt::Key_9), [this] { flow_.StripKey(MouseButton::Left); });
    key(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { flow_.StripKey(MouseButton::Right); });

    connect(OpenB, &QPushButton::clicked, this, [this] { flow_.OpenBClick(); });
    connect(SaveB, &QPushButton::clicked, this, [this] { flow_.SaveBClick(); });
    connect(GoB, &QPushButton::clicked, this, [this] { flow_.GoBClick(); });
    connect(StatBar, &TStatusBar::Clicked, this, [this] { flow_.StatBarClick(); });

    // Comes after the widgets and connections are ready, as the flow may call back into this
    // window. FProp is made only afterwards, so RunFontProperties must not be reached from
    // FormCreate.
    flow_.FormCreate();
    FProp = new TFProp(this);
}

TMainF::~TMainF() = default;

// Builds the window at the first call and afterwards only brings it forward, so what it holds
// survives being closed and reopened as long as the object lives.
void TMainF::ShowTranslate() {
    if (translateF_ == nullptr) {
        translateF_ = new TTranslateF(host_, flow_, TrueTypeOpener(), this);
        // ShowChanged passes over the window while it does not exist, so a new one has to fetch
        // the current state itself.
        translateF_->setWindowTitle(QString::fromStdString(WindowTitle(TranslateTitle, flow_.Changed())));
        // Set only once translateF_ points to a window, so the callback needs no null test.
        flow_.FontChanged = [this] { translateF_->FontChanged(); };
    }
    translateF_->show();
    translateF_->raise();
    translateF_->activateWindow();
}

// The switch has no default, which lets a compiler warn about a button added to the enum; until it
// is handled, such a button would come out as GoB.
QPushButton* TMainF::Button(MainButton button) const {
    switch (button) {
        case MainButton::OpenB:
            return OpenB;
        case MainButton::SaveB:
            return SaveB;
        case MainButton::GoB:
            break;
    }
    return GoB;
}

void TMainF::SetButtonEnabled(MainButton button, bool enabled) { Button(button)->setEnabled(enabled); }

void TMainF::SetGoCaption(const std::string& caption) { GoB->setText(QString::fromStdString(caption)); }

// The label is resized after its text is set, since its size follows the caption and not the
// rectangle it was created with. Only the hint needs escaping, as the label itself is plain text.
void TMainF::ShowPath(PathLabel which, const std::string& caption, const std::string& hint) {
    QLabel& label = which == PathLabel::OpenLabel ? *OpenLabel : *SaveLabel;
    label.setToolTip(PlainHint(hint));
    label.setText(QString::fromStdString(caption));
    label.adjustSize();
}

void TMainF::ShowPanels(const std::array<std::string, 4>& panels) {
    // PanelCount must not exceed the four texts of the array.
    for (int i = 0; i < TStatusBar::PanelCount; ++i) {
        StatBar->SetPanelText(i, QString::fromStdString(panels[static_cast<std::size_t>(i)]));
    }
}

// At once, as drawing outside a paint event shows.
void TMainF::RepaintStrip() { repaint(StripOutline); }

// `values` goes in as the fields' start and comes back changed only on OK; any other result leaves
// it untouched. The same dialog serves each call, so all three fields are filled anew and nothing
// from a cancelled run remains.
bool TMainF::RunFontProperties(FontProperties& values) {
    FProp->SpinEdit3->SetValue(values.SpaceWidth);
    FProp->SpinEdit4->SetValue(values.HorzGap);
    FProp->SpinEdit5->SetValue(values.VertGap);
    if (host_.RunModal(*FProp) != TFProp::OkResult) {
        return false;
    }
    // Filled by position, so the fields must be read in the order in which FontProperties declares
    // its members: space width, horizontal gap, vertical gap.
    values = {FProp->SpinEdit3->Value(), FProp->SpinEdit4->Value(), FProp->SpinEdit5->Value()};
    return true;
}

void TMainF::ShowChanged(bool changed) {
    setWindowTitle(QString::fromStdString(WindowTitle(MainTitle, changed)));
    if (translateF_ != nullptr) {
        translateF_->setWindowTitle(QString::fromStdString(WindowTitle(TranslateTitle, changed)));
    }
}

// The close box, Alt+F4 and the system menu all come here.
void TMainF::closeEvent(QCloseEvent* event) {
    // The flow has the last word: if it answers false, the event is ignored and the window stays
    // open.
    if (flow_.FormCloseQuery()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void TMainF::FormPaint(QPainter& canvas) {
    // The ramp and the theme's colours are read at each paint, so a repaint is enough to show a
    // change in either.
    PaintLevels(canvas, flow_.Engine().Ramp, palette().color(QPalette::Window), palette().color(QPalette::WindowText));
    // The link shows that it has the focus as a button does, by a dotted frame.
    if (Label3->hasFocus()) {
        canvas.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        // drawRect reaches one pixel past its rectangle on the right and bottom, so these uneven
        // offsets give an even frame: two pixels off the label at the sides, one above and below.
        canvas.drawRect(Label3->geometry().adjusted(-2, -1, 1, 0));
    }
}

bool TMainF::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label3) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            // The focus frame lies outside the label and belongs to the form, so the form must be
            // repainted when the focus comes or goes.
            update();
        } else if (const auto* press = dynamic_cast<const QKeyEvent*>(event);
                   press != nullptr && event->type() == QEvent::KeyPress) {
            const int key = press->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                ShowTranslate();
                // Returning true stops the key here; otherwise the label would receive it as well.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TMainF::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    FormPaint(canvas);
}

// Passes on where the button was released, in the form's pixels; which part of the form that is
// remains for the flow to decide.
void TMainF::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    switch (event->button()) {
        case Qt::LeftButton:
            flow_.FormMouseUp(MouseButton::Left, at.x(), at.y());
            break;
        case Qt::RightButton:
            flow_.FormMouseUp(MouseButton::Right, at.x(), at.y());
            break;
        case Qt::MiddleButton:
            flow_.FormMouseUp(MouseButton::Middle, at.x(), at.y());
            break;
        default:
            break;
    }
}

// The strip is no widget of its own, so its tooltip is given where the pointer rests on it.
bool TMainF::event(QEvent* event) {
    if (const auto* help = dynamic_cast<QHelpEvent*>(event); help != nullptr && event->type() == QEvent::ToolTip) {
        if (StripOutline.contains(help->pos())) {
            // The rectangle makes the hint vanish once the pointer leaves the strip.
            QToolTip::showText(help->globalPos(), QString::fromStdString(StripHint), this, StripOutline);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

// One local file dragged from the desktop is taken as if the open dialog had returned it.
void TMainF::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // The count is tested first, as first() must not be called on an empty list. A drag that is
    // not accepted here produces no drop.
    if (urls.size() == 1 && urls.first().isLocalFile()) {
        event->acceptProposedAction();
    }
}

void TMainF::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile()) {
        return;
    }
    event->acceptProposedAction();
    // Qt gives the path with forward slashes; the flow gets the platform's separators, as a
    // backslash on Windows.
    flow_.OpenFile(QDir::toNativeSeparators(urls.first().toLocalFile()).toStdString());
}

// Placed once, when the frame around the window is known.
void TMainF::showEvent(QShowEvent* event) {
    // Show events come again whenever the window is shown after being hidden; placed_ keeps a
    // later one from moving it back to the centre.
    QWidget::showEvent(event);
    if (!placed_) {
        CentreOnScreen(*this);
        placed_ = true;
    }
}

}  // namespace vorlith
