#pragma once
// Forward declarations of the core library's classes, for headers that name
// a class only by pointer or reference: one list instead of a few lines in
// every header. Declaring a class here includes nothing of it.

namespace zarto::doc::core {
class AbsLine;
class AbsPageSizeStyle;
class AbsToken;
class AbsTokenSplitRecord;
class AbsToolkitImage;
class AppSecurity;
class Block;
class Cell;
class CellStyle;
class CheckBox;
class CloseSegment;
class Condition;
class CoreBook;
class CoreImage;
class CorePackage;
class CorePage;
class CubicSegment;
class DataType;
class DepthCondition;
class DocComposite;
class DocElement;
class Double;
class EllipsePart;
class FragmentStyle;
class FrameBoundary;
class GraphStyle;
class LinePart;
class LineSegment;
class LinkedComposite;
class MatrixStack;
class MoveSegment;
class OneComposite;
class ParagStyle;
class ParagToken;
class Part;
class Path;
class QuadSegment;
class RealGroup;
class RectDouble;
class RealTokenSplitRecord;
class RectPart;
class SearchResults;
class SeparatorToken;
class TextCanvas;
class TextStyle;
class Tile;
class TokenPacket;
class TokenRef;
class Transform;
class TwoTokenRef;
class ValueHolder;
class VisibleLine;
class VisibleToken;
}  // namespace zarto::doc::core

namespace zarto::doc::exp {
class AbsExpression;
class ParsedFormula;
class Parser;
}  // namespace zarto::doc::exp

namespace zarto::sys::central {
class AbsClipboard;
class AbsExtFont;
class AbsFontManager;
class AbsGraphicContext;
}  // namespace zarto::sys::central

namespace zarto::sys::actions {
class AbsActionAgent;
class PackageBuilder;
class Tooltip;
class UserActions;
}  // namespace zarto::sys::actions

namespace zarto::sys::util {
class FileLogger;
class LogEntry;
class StreamLogger;
}  // namespace zarto::sys::util

namespace zarto::app::core {
class AbsAppElement;
class AbsBookView;
class BookAdapter;
class EventLogger;
class PageFrame;
class Ticker;
}  // namespace zarto::app::core

namespace zarto::app::inter {
class AppBookPanel_I;
class AppConsole_I;
class AppMainWindow_I;
class AppPackagePanel_I;
class AppRootPanel_I;
class UserActions_I;
}  // namespace zarto::app::inter

namespace zarto::tool::tip {
class EyeHelperTooltip;
class ParagTip;
class SpanTip;
class TextTip;
class Tool;
}  // namespace zarto::tool::tip

namespace zarto::tool::sel {
class AbsPartSelection;
class Cursor;
class Marquee;
class PartSelection;
class PointSelection;
class TextHandler;
class TextSelection;
class TransientGroupSel;
}  // namespace zarto::tool::sel

namespace zarto::op::core {
class CompositeOperation;
class CreatePartOperation;
class MarqueeMoveOperation;
class Operation;
class OperationsManager;
}  // namespace zarto::op::core

namespace zarto::op::app {
class ChangeTipOperation;
class LineRefCache;
class PanXOperation;
class PanYOperation;
}  // namespace zarto::op::app

namespace zarto::io::xml {
class AbsOutputStream;
class ZrtNamespace;
class ZrtXmlElement;
class ZrtXmlNameSpace_Tag;
}  // namespace zarto::io::xml

namespace zarto::io::zrt {
class AbsZrtWriter;
class ZrtFormat;
}  // namespace zarto::io::zrt

namespace zarto::sys::file {
class FileManager;
class AbsFileChooserDialogCustomizer;
}  // namespace zarto::sys::file

namespace zarto::io::settings {
class ZartoSettings;
}  // namespace zarto::io::settings
