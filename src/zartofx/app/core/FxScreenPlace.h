#pragma once
// Where a top-level window comes out: its stored or default place, moved so
// that the whole window lies within the available part of the screen it
// opens on. A window is made smaller only where it is larger than that part.
// Stored places come from the settings file, so none is trusted to be on a
// screen of this machine (a screen may have gone, or been smaller).
#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

class QWidget;

namespace zartofx::app::core {

class FxScreenPlace {
public:
    struct Screens {
        // Each screen's available geometry (without panels and docks).
        std::vector<QRect> available;
        int primary = 0;
    };

    // The screen a window of this outer rectangle opens on: the one that
    // holds its centre, else the one it overlaps most, else the primary one.
    // -1 with no screens.
    static int screenFor(const QRect& outer, const Screens& screens);
    // The outer rectangle moved to lie within `available`; its width or
    // height cut to the available one only where larger. An empty
    // `available` leaves it as it is.
    static QRect fitted(const QRect& outer, const QRect& available);
    // Both together: the outer rectangle on the screen it opens on.
    static QRect fittedOn(const QRect& outer, const Screens& screens);

    // The toolkit's screens; none on the platforms that show nothing
    // (offscreen, minimal), where every window keeps its place.
    static Screens screens();
    // Stands in for the toolkit's screens until called with none.
    static void useScreens(std::optional<Screens> screens);

    // The frame the window system draws around the shown window; none where
    // it reports none or the platform shows nothing.
    static QSize measuredFrame(const QWidget& window);
    // Moves the top-level window (its outer corner at pos(), its outer size
    // the widget's plus `frame`) into its screen, and makes it smaller only
    // where it is larger; true if anything changed.
    static bool keepOnScreen(QWidget& window, QSize frame);
    // The same now, and again each time the window is shown, with the frame
    // then measured: a dialog's frame is known only once it shows.
    static void keepOnScreenWhenShown(QWidget& window);
};

}  // namespace zartofx::app::core
