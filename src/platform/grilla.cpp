/*
 * Drives a QTableWidget through a grid-control style API: rows and columns, fixed title rows and
 * columns, designed widths in twips, and per-cell colours, fonts and alignment. Celda creates
 * cells on first write, giving fixed cells their locked flags and fixed colour and body cells
 * their column alignment. AplicarFijas repairs those flags and colours whenever the counts change.
 * AjustarColumnas fits the designed widths to the titles and the window, and reruns on resize and
 * on width or title changes. Designed colours and alignment live in custom item roles, so they
 * read back unchanged while the text shown is adjusted for contrast.
 */
#include "platform/grilla.h"
#include "platform/grilla_muestras.h"

#include <QHelpEvent>
#include <QToolTip>

#include <cmath>
#include <vector>

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

namespace pluva {
namespace {
// Custom roles above Qt::UserRole keep the designed values apart from Qt's own background,
// foreground and alignment roles.
constexpr int RolColorPropio = Qt::UserRole + 1;  // the cell's own back colour (VB number)
constexpr int RolTextoPropio = Qt::UserRole + 2;  // the cell's own text colour
constexpr int RolAlineacion = Qt::UserRole + 3;   // the cell's alignment code

// Decodes a code as three horizontal bands of three: code / 3 picks left, centre or right, and
// code % 3 picks top, middle or bottom. For example, 7 (unless it is AlinGeneral) gives 7/3 = 2,
// right, and 7%3 = 1, vertical centre.
Qt::Alignment AlineacionQt(int codigo) {
    Qt::Alignment h = Qt::AlignLeft;
    Qt::Alignment v = Qt::AlignVCenter;
    switch (codigo / 3) {
    case 1: h = Qt::AlignHCenter; break;
    case 2: h = Qt::AlignRight; break;
    default: break;
    }
    switch (codigo % 3) {
    case 0: v = Qt::AlignTop; break;
    case 2: v = Qt::AlignBottom; break;
    default: break;
    }
    // AlinGeneral overrides the arithmetic with left and vertically centred.
    if (codigo == AlinGeneral) return Qt::AlignLeft | Qt::AlignVCenter;
    return h | v;
}
// Tick-box cells hold character 253 (ticked) or 168 (clear) in the "Wingdings" font; that
// font is not on every system, so they are drawn as check boxes. A grid that shows its
// selection only with the focus draws its cells unselected without it.
class DelegadoCasilla : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* pintor, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override {
        const QString texto = indice.data(Qt::DisplayRole).toString();
        const QFont fuente = indice.data(Qt::FontRole).value<QFont>();
        // A cell is a tick box only when both the single character and the Wingdings font match;
        // the same character in another font is drawn as text.
        const bool casilla = texto.size() == 1 && (texto[0].unicode() == 253 || texto[0].unicode() == 168) &&
                             fuente.family() == QLatin1String("Wingdings");
        const auto* grilla = qobject_cast<const Grilla*>(opcion.widget);
        QStyleOptionViewItem propia = opcion;
        // Works on a copy of the option, so the selection is cleared only for this paint.
        if (grilla && grilla->ResaltarSoloConFoco() && !grilla->hasFocus()) propia.state &= ~QStyle::State_Selected;
        if (!casilla) {
            QStyledItemDelegate::paint(pintor, propia, indice);
            return;
        }
        // The cell's background and selection are drawn with the text removed, then the check box
        // is drawn on top.
        QStyleOptionViewItem fondo = propia;
        initStyleOption(&fondo, indice);
        fondo.text.clear();
        const QWidget* control = opcion.widget;
        QStyle* estilo = control ? control->style() : QApplication::style();
        estilo->drawControl(QStyle::CE_ItemViewItem, &fondo, pintor, control);
        QStyleOptionButton marca;
        // The side is the smallest of the cell's width, its height and 16, less 2, so a 100×20
        // cell gets a 14-pixel box centred in it.
        const int lado = std::min({opcion.rect.width(), opcion.rect.height(), 16}) - 2;
        marca.rect = QRect(0, 0, lado, lado);
        marca.rect.moveCenter(opcion.rect.center());
        marca.state = QStyle::State_Enabled | (texto[0].unicode() == 253 ? QStyle::State_On : QStyle::State_Off);
        estilo->drawPrimitive(QStyle::PE_IndicatorCheckBox, &marca, pintor, control);
    }
};

} // namespace

// Starts as a bare 2×2 grid with no headers, no editing and a single selected cell, with rows 240
// twips high (16 pixels at 96 dpi).
Grilla::Grilla(QWidget* padre) : QTableWidget(padre) {
    setItemDelegate(new DelegadoCasilla(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setRowCount(2);
    setColumnCount(2);
    verticalHeader()->setDefaultSectionSize(TwipsAPixeles(240));
    AplicarPaleta();
    AplicarFijas();
}

void Grilla::SetRows(int filas) {
    const int antes = rowCount();
    setRowCount(std::max(0, filas));
    // Only the new rows need their fixed cells; the others already have them.
    if (rowCount() > antes) AplicarFijas(antes);
}

void Grilla::SetCols(int columnas) {
    const int antes = columnCount();
    setColumnCount(std::max(0, columnas));
    // Drops the designed widths of columns that no longer exist, so AjustarColumnas stops counting
    // them.
    for (auto it = anchosDisenados_.begin(); it != anchosDisenados_.end();)
        it = it.key() >= columnCount() ? anchosDisenados_.erase(it) : std::next(it);
    // New columns get back the alignment recorded for their index.
    for (int c = antes; c < columnCount(); ++c)
        if (alineacionColumna_.contains(c)) SetColAlignment(c, alineacionColumna_.value(c));
    // Every row is reapplied, because a new column crosses every row.
    AplicarFijas();
}

void Grilla::SetFixedRows(int filas) {
    filasFijas_ = std::max(0, filas);
    AplicarFijas();
    // The title rows changed, so their texts may now widen the designed columns.
    AjustarColumnas();
}

void Grilla::SetFixedCols(int columnas) {
    columnasFijas_ = std::max(0, columnas);
    AplicarFijas();
}

// Reads never create cells: out-of-range or never-written positions give null, which the getters
// turn into defaults.
const QTableWidgetItem* Grilla::CeldaExistente(int fila, int columna) const {
    if (fila < 0 || columna < 0 || fila >= rowCount() || columna >= columnCount()) return nullptr;
    return item(fila, columna);
}

// Creates the cell on first write; out-of-range positions throw std::out_of_range instead of
// growing the grid.
QTableWidgetItem* Grilla::Celda(int fila, int columna) {
    if (fila < 0 || columna < 0 || fila >= rowCount() || columna >= columnCount())
        throw std::out_of_range("Grilla: celda fuera de la grilla");
    auto* celda = item(fila, columna);
    if (!celda) {
        celda = new QTableWidgetItem;
        if (EsFija(fila, columna)) {
            celda->setFlags(Qt::ItemIsEnabled);
            celda->setBackground(AColorQt(fondoFijo_));
        }
        const int alin = alineacionColumna_.value(columna, -1);
        // Column alignment applies only to body cells; fixed title cells keep the default.
        if (alin >= 0 && !EsFija(fila, columna)) celda->setTextAlignment(AlineacionQt(alin));
        setItem(fila, columna, celda);
    }
    return celda;
}

QString Grilla::TextMatrix(int fila, int columna) const {
    if (fila < 0 || columna < 0 || fila >= rowCount() || columna >= columnCount())
        throw std::out_of_range("Grilla: celda fuera de la grilla");
    const auto* celda = item(fila, columna);
    return celda ? celda->text() : QString();
}

void Grilla::SetTextMatrix(int fila, int columna, const QString& texto) {
    Celda(fila, columna)->setText(texto);
    // A title cell of a designed column may change the width that column needs.
    if (fila < filasFijas_ && anchosDisenados_.contains(columna)) AjustarColumnas();
}

void Grilla::AddItem(const QString& texto) {
    const int fila = rowCount();
    // The row exists before the texts are written, so SetTextMatrix can create its cells. Parts
    // beyond the column count are dropped, so "a\tb\tc" on 2 columns writes only a and b.
    setRowCount(fila + 1);
    if (!texto.isEmpty()) {
        const auto partes = texto.split(QLatin1Char('\t'));
        for (int c = 0; c < partes.size() && c < columnCount(); ++c) SetTextMatrix(fila, c, partes[c]);
    }
    // The fixed columns of the new row get their locked flags and colour.
    AplicarFijas(fila);
}

void Grilla::RemoveItem(int fila) {
    if (fila >= 0 && fila < rowCount()) removeRow(fila);
}

int Grilla::ColWidth(int columna) const {
    // Hidden columns report 0, matching how SetColWidth hides them. Designed columns report their
    // twips rather than the width that AjustarColumnas stretched them to.
    if (isColumnHidden(columna)) return 0;
    if (anchosDisenados_.contains(columna)) return anchosDisenados_.value(columna);
    return PixelesATwips(columnWidth(columna));
}

void Grilla::SetColWidth(int columna, int twips) {
    if (columna < 0 || columna >= columnCount()) return;
    // A width of zero or less hides the column and forgets its design, so it no longer takes part
    // in the fitting.
    if (twips <= 0) {
        anchosDisenados_.remove(columna);
        setColumnHidden(columna, true);
    } else {
        anchosDisenados_.insert(columna, twips);
        setColumnHidden(columna, false);
        setColumnWidth(columna, TwipsAPixeles(twips));
    }
    AjustarColumnas();
}

void Grilla::SetResaltarSoloConFoco(bool soloConFoco) {
    soloConFoco_ = soloConFoco;
    viewport()->update();
}

void Grilla::focusInEvent(QFocusEvent* evento) {
    QTableWidget::focusInEvent(evento);
    // Repaints so the delegate adds or drops the selection along with the focus.
    if (soloConFoco_) viewport()->update();
}

void Grilla::focusOutEvent(QFocusEvent* evento) {
    QTableWidget::focusOutEvent(evento);
    if (soloConFoco_) viewport()->update();
}

void Grilla::resizeEvent(QResizeEvent* evento) {
    QTableWidget::resizeEvent(evento);
    AjustarColumnas();
}

// The pixel width a column needs for the widest non-empty text among its fixed rows, measured in
// each cell's own font; 0 when there is none.
int Grilla::AnchoTitulo(int columna) const {
    qreal ancho = 0;
    for (int f = 0; f < std::min(filasFijas_, rowCount()); ++f) {
        const auto* celda = item(f, columna);
        if (!celda || celda->text().isEmpty()) continue;
        const QVariant fuente = celda->data(Qt::FontRole);
        const QFontMetricsF medida(fuente.isValid() ? fuente.value<QFont>() : font());
        ancho = std::max(ancho, medida.horizontalAdvance(celda->text()));
    }
    if (ancho <= 0) return 0;
    // The cell draws its text inside a margin on each side and leaves a pixel to the grid
    // line; the text is laid out in fractions of a pixel (one more keeps runs of blanks whole).
    const int margen = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // With the grid shown and a margin of 3, a 50.3-pixel title needs 51 + 6 + 1 + 1 = 59 pixels.
    return static_cast<int>(std::ceil(ancho)) + 2 * margen + (showGrid() ? 1 : 0) + 1;
}

namespace {

// Samples are kept as a dynamic property of the grid, a hash keyed by the column number as text.
const char* const kMuestras = "pluvaMuestrasColumnas";

QString MuestraColumna(const Grilla& grilla, int columna) {
    return grilla.property(kMuestras).toHash().value(QString::number(columna)).toString();
}

} // namespace

// Records the text a column must fit, then lays the column out again so it widens to the sample
// when needed; out-of-range and hidden columns are only recorded.
void FijarMuestraColumna(Grilla& grilla, int columna, const QString& muestra) {
    QVariantHash muestras = grilla.property(kMuestras).toHash();
    muestras.insert(QString::number(columna), muestra);
    // Stored back whole, because property() returns a copy of the hash.
    grilla.setProperty(kMuestras, muestras);
    // Laid out again with it (the designed width stays what the grid answers).
    if (columna >= 0 && columna < grilla.Cols() && !grilla.isColumnHidden(columna))
        grilla.SetColWidth(columna, grilla.ColWidth(columna));
}

void Grilla::AjustarColumnas() {
    // Grids with no designed widths are left to Qt's own sizing.
    if (anchosDisenados_.isEmpty()) return;
    // Every designed column at its width, widened where its title would not fit.
    struct Columna {
        // holgura is the pixels a column has beyond its title or sample: the most that can be
        // taken from it without cutting text.
        int indice, ancho, holgura;
    };
    std::vector<Columna> columnas;
    int total = 0, holgura = 0;
    for (int c = 0; c < columnCount(); ++c) {
        if (isColumnHidden(c)) continue;
        // Non-designed columns keep their width but still count toward the total.
        if (!anchosDisenados_.contains(c)) {
            total += columnWidth(c);
            continue;
        }
        int titulo = AnchoTitulo(c);
        if (const QString muestra = MuestraColumna(*this, c); !muestra.isEmpty()) {
            // The sample in the cells' font, inside the same margins as a title.
            const int margen = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
            const int texto = static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(muestra)));
            titulo = std::max(titulo, texto + 2 * margen + (showGrid() ? 1 : 0) + 1);
        }
        // A column is never narrower than its design or its title: 1500 twips is 100 pixels at 96
        // dpi, widened to 120 if the title needs 120.
        const int ancho = std::max(TwipsAPixeles(anchosDisenados_.value(c)), titulo);
        columnas.push_back({c, ancho, ancho - titulo});
        total += ancho;
        holgura += ancho - titulo;
    }
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // The room is the widget width less both frames, a scroll bar's width whether one is shown or
    // not, and any visible row header.
    const int disponible = width() - 2 * frameWidth() - barra - (verticalHeader()->isVisible() ? verticalHeader()->width() : 0);
    const int falta = total - disponible;
    // Shrinks only when the room is at least 90% of the total; a grid far wider than its window
    // keeps its widths and scrolls.
    if (falta > 0 && disponible * 10 >= total * 9) {
        if (holgura >= falta) {
            // Taken from the room the columns have beside their titles, so no title is cut.
            int acumulada = 0;
            for (Columna& c : columnas) {
                // Cumulative rounding spreads the shortfall in proportion to slack without losing
                // a pixel: slacks of 30 and 10 sharing a shortfall of 20 give up 15 and 5.
                const int antes = static_cast<int>(std::lround(double(acumulada) * falta / holgura));
                acumulada += c.holgura;
                c.ancho -= static_cast<int>(std::lround(double(acumulada) * falta / holgura)) - antes;
            }
        } else {
            // Without enough slack, every designed column is scaled by room/total and truncated,
            // so titles may be cut.
            const double factor = double(disponible) / total;
            for (Columna& c : columnas) c.ancho = static_cast<int>(c.ancho * factor);
        }
    } else if (falta < 0 && disponible < 16384) {
        // Room to spare in the window: the widest designed column (the names, as a rule)
        // takes it, so its texts are not cut while the grid shows empty space beside them.
        Columna* ancha = nullptr;
        // Columns are compared by designed width, not current width, and the first wins a tie.
        // falta is negative, so subtracting it widens the column.
        for (Columna& c : columnas)
            if (c.ancho > 0 && (!ancha || TwipsAPixeles(anchosDisenados_.value(c.indice)) >
                                              TwipsAPixeles(anchosDisenados_.value(ancha->indice))))
                ancha = &c;
        if (ancha) ancha->ancho -= falta;
    }
    for (const Columna& c : columnas) setColumnWidth(c.indice, c.ancho);
}

// The full text for a tooltip; empty when the cell is missing, empty or hidden, or when its text
// fits the column.
QString Grilla::TextoCompletoCelda(int fila, int columna) const {
    const auto* celda = CeldaExistente(fila, columna);
    if (!celda || celda->text().isEmpty() || isColumnHidden(columna)) return QString();
    const QVariant fuente = celda->data(Qt::FontRole);
    const QFontMetricsF medida(fuente.isValid() ? fuente.value<QFont>() : font());
    const int margen = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // Only a text the cell cuts: one that shows whole needs no tip.
    if (medida.horizontalAdvance(celda->text()) + 2 * margen + 1 <= columnWidth(columna)) return QString();
    return celda->text();
}

bool Grilla::viewportEvent(QEvent* evento) {
    // Tooltip events are always consumed here, so the item's own tooltip role never shows; a cell
    // that is not cut hides any tip already showing.
    if (evento->type() == QEvent::ToolTip) {
        const auto* ayuda = static_cast<QHelpEvent*>(evento);
        const QModelIndex i = indexAt(ayuda->pos());
        const QString texto = i.isValid() ? TextoCompletoCelda(i.row(), i.column()) : QString();
        if (texto.isEmpty()) {
            QToolTip::hideText();
            evento->ignore();
        } else {
            // Passing the cell's rect keeps the tip up only while the pointer stays over that
            // cell.
            QToolTip::showText(ayuda->globalPos(), texto, viewport(), visualRect(i));
        }
        return true;
    }
    return QTableWidget::viewportEvent(evento);
}

int Grilla::Row() const { return currentRow(); }
// Setting the row keeps the current column, or uses column 0 when there is none (-1); SetCol does
// the same for the row.
void Grilla::SetRow(int fila) { setCurrentCell(fila, std::max(0, currentColumn())); }
int Grilla::Col() const { return currentColumn(); }
void Grilla::SetCol(int columna) { setCurrentCell(std::max(0, currentRow()), columna); }

void Grilla::SetBackColor(ColorVB c) { fondo_ = c; AplicarPaleta(); }
void Grilla::SetBackColorSel(ColorVB c) { fondoSeleccion_ = c; AplicarPaleta(); }
void Grilla::SetForeColorSel(ColorVB c) { textoSeleccion_ = c; AplicarPaleta(); }
// The fixed colour lives in the cells, not the palette, so AplicarFijas repaints them.
void Grilla::SetBackColorFixed(ColorVB c) { fondoFijo_ = c; AplicarFijas(); }
void Grilla::SetBackColorBkg(ColorVB c) { fondoExterior_ = c; AplicarPaleta(); }

void Grilla::SetSelectionByRow(bool porFila) {
    porFila_ = porFila;
    setSelectionBehavior(porFila ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

ColorVB Grilla::CellBackColor(int fila, int columna) const {
    const auto* celda = CeldaExistente(fila, columna);
    return celda ? celda->data(RolColorPropio).toLongLong() : 0;
}

void Grilla::SetCellBackColor(int fila, int columna, ColorVB color) {
    auto* celda = Celda(fila, columna);
    // A colour of 0 clears the cell's own colour back to the fixed or palette background instead
    // of storing black.
    celda->setData(RolColorPropio, color == 0 ? QVariant() : QVariant(qint64(color)));
    if (color != 0)
        celda->setBackground(AColorQt(color));
    else if (EsFija(fila, columna))
        celda->setBackground(AColorQt(fondoFijo_));
    else
        celda->setData(Qt::BackgroundRole, QVariant());
    // The background changed, so the text colour shown is worked out again.
    TextoLegibleCelda(celda);
}

void Grilla::TextoLegibleCelda(QTableWidgetItem* celda) {
    // The cell's designed colours stay (CellForeColor reads them); what it shows is a text
    // colour that reads on its background.
    const QVariant fondo = celda->data(RolColorPropio);
    const QVariant texto = celda->data(RolTextoPropio);
    // Without a background of its own, the cell shows its designed text colour as it is, or the
    // palette's when it has none.
    if (!fondo.isValid()) {
        if (texto.isValid()) celda->setForeground(AColorQt(texto.toLongLong()));
        else celda->setData(Qt::ForegroundRole, QVariant());
        return;
    }
    // Designed black text on pure red (&HFF) gets a contrast of 5.25, below 7, so black, which
    // contrasts more than white (4.0), is shown.
    const QColor deseado = texto.isValid() ? AColorQt(texto.toLongLong()) : palette().color(QPalette::Text);
    celda->setForeground(TextoParaFondo(AColorQt(fondo.toLongLong()), deseado));
}

ColorVB Grilla::CellForeColor(int fila, int columna) const {
    const auto* celda = CeldaExistente(fila, columna);
    return celda ? celda->data(RolTextoPropio).toLongLong() : 0;
}

void Grilla::SetCellForeColor(int fila, int columna, ColorVB color) {
    auto* celda = Celda(fila, columna);
    // Stored even when 0, unlike the back colour, so black text is kept.
    celda->setData(RolTextoPropio, QVariant(qint64(color)));
    TextoLegibleCelda(celda);
}

bool Grilla::CellFontBold(int fila, int columna) const {
    const auto* celda = CeldaExistente(fila, columna);
    return celda && celda->font().bold();
}

namespace {

// Changes one property of the cell's own font (`cambio` sets it on the font given).
template <class Cambio>
void CambiarFuente(QTableWidgetItem* celda, Cambio cambio) {
    // Starts from the cell's current font, so properties set earlier stay.
    QFont f = celda->font();
    cambio(f);
    celda->setFont(f);
}

} // namespace

void Grilla::SetCellFontBold(int fila, int columna, bool negrita) {
    CambiarFuente(Celda(fila, columna), [negrita](QFont& f) { f.setBold(negrita); });
}

QString Grilla::CellFontName(int fila, int columna) const {
    const auto* celda = CeldaExistente(fila, columna);
    return celda ? celda->font().family() : font().family();
}

void Grilla::SetCellFontName(int fila, int columna, const QString& fuente) {
    CambiarFuente(Celda(fila, columna), [&fuente](QFont& f) { f.setFamily(fuente); });
}

double Grilla::CellFontSize(int fila, int columna) const {
    const auto* celda = CeldaExistente(fila, columna);
    return celda ? celda->font().pointSizeF() : font().pointSizeF();
}

void Grilla::SetCellFontSize(int fila, int columna, double puntos) {
    CambiarFuente(Celda(fila, columna), [puntos](QFont& f) { f.setPointSizeF(puntos); });
}

int Grilla::CellAlignment(int fila, int columna) const {
    const auto* celda = CeldaExistente(fila, columna);
    // A cell's own alignment wins over its column's, and the column's wins over AlinGeneral.
    if (celda && celda->data(RolAlineacion).isValid()) return celda->data(RolAlineacion).toInt();
    return alineacionColumna_.value(columna, AlinGeneral);
}

void Grilla::SetCellAlignment(int fila, int columna, int alineacion) {
    auto* celda = Celda(fila, columna);
    celda->setData(RolAlineacion, alineacion);
    celda->setTextAlignment(AlineacionQt(alineacion));
}

int Grilla::ColAlignment(int columna) const { return alineacionColumna_.value(columna, AlinGeneral); }

void Grilla::SetColAlignment(int columna, int alineacion) {
    alineacionColumna_[columna] = alineacion;
    // Starts below the fixed rows and touches only existing cells; cells created later pick the
    // alignment up in Celda.
    for (int f = filasFijas_; f < rowCount(); ++f)
        if (auto* celda = item(f, columna)) celda->setTextAlignment(AlineacionQt(alineacion));
}

// The designed background colours stay as given, while the highlighted text and the body text are
// forced to contrast with them.
void Grilla::AplicarPaleta() {
    QPalette p = palette();
    p.setColor(QPalette::Base, AColorQt(fondo_));
    p.setColor(QPalette::Window, AColorQt(fondoExterior_));
    p.setColor(QPalette::Highlight, AColorQt(fondoSeleccion_));
    p.setColor(QPalette::HighlightedText, TextoParaFondo(AColorQt(fondoSeleccion_), AColorQt(textoSeleccion_)));
    // Sets the disabled text dark first; the loop then checks it against the body colour like the
    // other groups.
    TextoLegibleBloqueado(p);
    for (const auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(grupo, QPalette::Text, TextoParaFondo(AColorQt(fondo_), p.color(grupo, QPalette::Text)));
    setPalette(p);
}

// Reapplies flags and background from row desde on. Fixed cells are created if absent, made
// enabled but not selectable, and given the fixed colour unless they have their own. Body cells
// become selectable and lose any fixed colour left over.
void Grilla::AplicarFijas(int desde) {
    for (int f = std::max(0, desde); f < rowCount(); ++f) {
        for (int c = 0; c < columnCount(); ++c) {
            auto* celda = item(f, c);
            const bool fija = EsFija(f, c);
            if (!celda) {
                // Missing body cells stay missing; only fixed cells need an item to carry their
                // flags and colour.
                if (!fija) continue;
                celda = new QTableWidgetItem;
                setItem(f, c, celda);
            }
            if (fija) {
                celda->setFlags(Qt::ItemIsEnabled);
                if (!celda->data(RolColorPropio).isValid()) celda->setBackground(AColorQt(fondoFijo_));
            } else {
                celda->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                if (!celda->data(RolColorPropio).isValid()) celda->setData(Qt::BackgroundRole, QVariant());
            }
        }
    }
}

void Grilla::keyPressEvent(QKeyEvent* evento) {
    const bool anterior = teclaConsumida_;  // a handler may run a nested key press
    teclaConsumida_ = false;
    // A connected handler may set teclaConsumida_ during the emit; when it does, the table's own
    // key handling is skipped.
    Q_EMIT TeclaPresionada(evento->key(), evento->modifiers());
    const bool consumida = teclaConsumida_;
    teclaConsumida_ = anterior;
    if (consumida) {
        evento->accept();
        return;
    }
    QTableWidget::keyPressEvent(evento);
}

void Grilla::contextMenuEvent(QContextMenuEvent* evento) {
    // The context menu is left entirely to whoever listens, at the global position; the table's
    // default handling never runs.
    Q_EMIT MenuSolicitado(evento->globalPos());
    evento->accept();
}

} // namespace pluva
