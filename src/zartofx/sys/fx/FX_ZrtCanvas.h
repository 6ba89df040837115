#pragma once
// The drawing surface of a book panel: a widget over a backing image that
// the graphic context paints into; a paint event only copies the image.
// Mouse gestures on it reach the user-actions facade as core events.
#include <QImage>
#include <QPoint>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "zarto/doc/events/CoreKeyEvent.h"
#include "zarto/doc/events/CoreMouseEvent.h"

class QKeyEvent;
class QMouseEvent;

namespace zarto::app::inter {
class UserActions_I;
}

namespace zartofx::sys::fx {

class FX_GraphicContext;

class FX_ZrtCanvas : public QWidget {
public:
    // The facade is looked up at each event: the panel's window may change it.
    using FacadeLookup = std::function<zarto::app::inter::UserActions_I*()>;
    // Paints the given rectangle of the backing image through a context.
    using Painter = std::function<void(FX_GraphicContext&, const QRect&)>;
    using Recorder = std::function<void(const zarto::doc::events::CoreMouseEvent&)>;

    explicit FX_ZrtCanvas(FacadeLookup facade, QWidget* parent = nullptr);

    void setPainter(Painter painter) { painter_ = std::move(painter); }
    // Paints a rectangle of the backing image itself, making its own context
    // (the book panel does); in place of the painter.
    using Repainter = std::function<void(const QRect&)>;
    void setRepainter(Repainter repainter) { repainter_ = std::move(repainter); }
    // Where translated mouse events are recorded; the event recorder by default.
    void setRecorder(Recorder recorder) { recorder_ = std::move(recorder); }

    QImage& backingImage() { return image_; }
    // Paints the rectangle into the backing image now and asks for it to be shown.
    void repaintRect(const QRect& rect);

    // Layout answers of a resizable surface.
    static constexpr double kMinSize = 1.0;
    static constexpr double kMaxSize = 100000.0;
    bool isResizable() const { return true; }
    double minWidth() const { return kMinSize; }
    double minHeight() const { return kMinSize; }
    double maxWidth() const { return kMaxSize; }
    double maxHeight() const { return kMaxSize; }

    // The gesture steps, with the click count the toolkit gave.
    void mousePressed(const QMouseEvent& e, int clickCount);
    void mouseDragged(const QMouseEvent& e);
    void mouseReleased(const QMouseEvent& e);
    void mouseClicked(const QMouseEvent& e, int clickCount);

    static zarto::doc::events::CoreMouseEvent fxMouseEventToCoreInputEvent(const QMouseEvent& e, int32_t id);
    static int32_t modifierBits(Qt::KeyboardModifiers m);
    static int64_t monotonicNanos();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The window's key handler has given every key to the document already:
    // none goes on to the window, and Tab does not move the focus.
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    void press(QMouseEvent* event);
    void record(const zarto::doc::events::CoreMouseEvent& e);

    FacadeLookup facade_;
    Painter painter_;
    Repainter repainter_;
    Recorder recorder_;
    QImage image_;
    bool multiClickPressed_ = false;
    // The toolkit's click counting: presses close in time and place.
    int clickCount_ = 0;
    uint64_t lastPressTime_ = 0;
    QPoint lastPressPos_;
    bool movedSincePress_ = false;
};

// Key events as the core knows them: a desktop virtual-key code and the
// character the key gives on a US keyboard.
class FX_CoreEvent_From_FXEvent {
public:
    static zarto::doc::events::CoreKeyEvent fxKeyEventToCoreInputEvent(const QKeyEvent& e);
};

}  // namespace zartofx::sys::fx
