/*
 * Builds the windows' controls under their object names and gives them behaviour through event
 * filters that are children of the control they watch, so each filter is deleted with its control.
 * FiltroFoco handles the focus colours and Enter, GanchoTeclas passes keys to a callback, and
 * FiltroComboPrevio sends the focus to an empty combo first. Qt runs the filter installed last
 * first, so ExigirComboAlEnfocar's filter, installed after InstalarFoco's, can stop the FocusIn
 * before FiltroFoco sees it. GrupoControles applies one colour and one enabled state to sets of
 * controls and grids. The grid menus fill the shared DatosMenuGrilla only while the menu is shown.
 */
#include "ui/controles.h"
#include "ui/controles_fecha.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

#include "core/ayudas.h"
#include "core/contexto.h"
#include "core/filtros.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/menus_emergentes.h"
#include "core/rutas.h"
#include "core/validadores.h"
#include "core/ventanas.h"
#include "platform/grilla.h"
#include "platform/selector_fecha.h"
#include "reports/escritor.h"
#include "ui/menu_grilla.h"
#include "ui/trabajo.h"

namespace pluva {

namespace {

// Both the main keyboard's Return and the keypad's Enter count.
bool EsEnter(int tecla) { return tecla == Qt::Key_Return || tecla == Qt::Key_Enter; }

// It reacts only to events of its own control, even when it is installed on another object.
class FiltroFoco : public QObject {
public:
    FiltroFoco(QWidget* control, std::function<QWidget*()> siguiente)
        : QObject(control), control_(control), siguiente_(std::move(siguiente)) {}

protected:
    // It returns true only when it has used an Enter key, so focus events always reach the widget
    // as well.
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto != control_) return false;
        switch (evento->type()) {
        case QEvent::FocusIn:
            // A grid gets no yellow: taking the focus only selects its first row.
            if (auto* grilla = qobject_cast<Grilla*>(control_)) {
                SeleccionarPrimeraFila(*grilla);
                break;
            }
            FijarColorFondo(control_, ColorAmarillo);
            if (auto* txt = qobject_cast<QLineEdit*>(control_)) SeleccionarContenido(txt);
            break;
        case QEvent::FocusOut:
            // Leaving a grid changes nothing, just as entering it skips the colours.
            if (qobject_cast<Grilla*>(control_)) break;
            if (qobject_cast<QAbstractButton*>(control_))
                FijarColorFondo(control_, ColorCaraBoton);
            else
                RestaurarColorTexto(control_);
            break;
        case QEvent::KeyPress: {
            const auto* k = static_cast<QKeyEvent*>(evento);
            // Any other key, and Enter held with Ctrl or Alt, passes on untouched.
            if (!EsEnter(k->key()) || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) break;
            // Enter on a button is used up even when the button is disabled, so it goes no further
            // in either case.
            if (auto* boton = qobject_cast<QAbstractButton*>(control_)) {
                if (boton->isEnabled()) boton->click();
                return true;
            }
            if (qobject_cast<Grilla*>(control_)) break;  // the grid's own Enter is the window's
            // The next control is asked for at each Enter. When there is no function, or it
            // returns null, Enter passes on to the control.
            if (QWidget* siguiente = siguiente_ ? siguiente_() : nullptr) {
                siguiente->setFocus();
                return true;
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    // A raw pointer is enough here, because the filter is a child of this control and cannot
    // outlive it.
    QWidget* control_;
    std::function<QWidget*()> siguiente_;
};

}  // namespace

QLineEdit* CrearTexto(QWidget* padre, const char* nombre, int largo) {
    auto* t = new QLineEdit(padre);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setMaxLength(largo);
    return t;
}

QComboBox* CrearCombo(QWidget* padre, const char* nombre) {
    auto* c = new QComboBox(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    // Not editable, so the only values it can hold are its items.
    c->setEditable(false);
    // As wide as its longest item, whenever the items change: no choice is shown cut.
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return c;
}

QPushButton* CrearBoton(QWidget* padre, const char* nombre, const QString& titulo) {
    auto* b = new QPushButton(titulo, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setAutoDefault(false);
    return b;
}

QPushButton* CrearBotonAyuda(QWidget* padre, const char* nombre, const QString& titulo, const QString& ayuda) {
    // The focus filter goes on first, then the tooltip code.
    QPushButton* b = CrearBoton(padre, nombre, titulo);
    InstalarFoco(b);
    InstalarAyuda(b, ayuda);
    return b;
}

QCheckBox* CrearCasilla(QWidget* padre, const char* nombre, const QString& titulo) {
    auto* c = new QCheckBox(titulo, padre);
    c->setObjectName(QString::fromLatin1(nombre));
    return c;
}

Grilla* CrearGrilla(QWidget* padre, const char* nombre) {
    auto* g = new Grilla(padre);
    g->setObjectName(QString::fromLatin1(nombre));
    return g;
}

QLabel* CrearImagenTitulo(QWidget* padre, const QString& archivo) {
    auto* imagen = new QLabel(padre);
    // Every title picture has this same object name.
    imagen->setObjectName(QStringLiteral("PicTit"));
    // An empty name leads to an empty path, so the label stays hidden.
    MostrarImagenTitulo(imagen, archivo.isEmpty() ? QString() : QStringLiteral("Imagenes/") + archivo);
    return imagen;
}

void MostrarImagenTitulo(QLabel* etiqueta, const QString& ruta) {
    QString relativa = ruta;
    // The path is normalised before it is resolved: "\\Imagenes\\SelGra.jpg" becomes
    // "/Imagenes/SelGra.jpg" and then "Imagenes/SelGra.jpg", which RutaPrograma places under the
    // program folder.
    relativa.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (relativa.startsWith(QLatin1Char('/'))) relativa.remove(0, 1);
    const QString archivo = relativa.isEmpty() ? QString() : RutaPrograma(relativa);
    // The file's existence is checked before loading it; an empty pixmap stands for a missing or
    // unnamed file.
    const QPixmap imagen = !archivo.isEmpty() && QFileInfo::exists(archivo) ? QPixmap(archivo) : QPixmap();
    etiqueta->setPixmap(imagen);
    // The property keeps the path exactly as asked for, not the normalised one.
    etiqueta->setProperty("imagen", ruta);
    // A missing picture leaves no empty band.
    etiqueta->setVisible(!imagen.isNull());
}

namespace {
// One filter may watch the control and its children. Key presses from any watched object go to the
// callback, but only the control's own FocusOut runs alSalir.
class GanchoTeclas : public QObject {
public:
    GanchoTeclas(QWidget* control, std::function<bool(int)> tecla, std::function<void()> alSalir)
        : QObject(control), control_(control), tecla_(std::move(tecla)), alSalir_(std::move(alSalir)) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        // The key callback is called without a check, so it must always be set. Its return value
        // decides whether the key is used up.
        if (evento->type() == QEvent::KeyPress) return tecla_(static_cast<QKeyEvent*>(evento)->key());
        // Focus leaving one child box does not count as leaving the control.
        if (evento->type() == QEvent::FocusOut && objeto == control_ && alSalir_) alSalir_();
        return false;
    }

private:
    QWidget* control_;
    std::function<bool(int)> tecla_;
    std::function<void()> alSalir_;
};
} // namespace

void ConectarTeclas(QWidget* control, std::function<bool(int tecla)> tecla, bool hijos, std::function<void()> alSalir) {
    auto* filtro = new GanchoTeclas(control, std::move(tecla), std::move(alSalir));
    control->installEventFilter(filtro);
    // Only the children present now are hooked; children added later get no filter.
    if (hijos)
        for (QWidget* w : control->findChildren<QWidget*>()) w->installEventFilter(filtro);
}

QPoint PosicionMenuSobre(const QWidget* boton, int nOpciones) {
    // The y offset is negative, so the menu opens above the button's top-left corner. For example,
    // 3 items give 3*320+40 = 1000 twips, converted to pixels.
    return boton->mapToGlobal(QPoint(0, -TwipsAPixeles(nOpciones * 320 + 40)));
}

void FiltrarCorreoMinusculas(int& k) {
    // Only ASCII capitals shift by 32 to lower case; any other code is unchanged. FiltrarCorreo
    // then sees the lowered code, through the same reference the caller holds.
    if (k >= 'A' && k <= 'Z') k += 32;
    FiltrarCorreo(k);
}

void InstalarFoco(QWidget* control, QWidget* siguiente) {
    // The QPointer turns a destroyed target into null, so Enter then passes on instead of reaching
    // a deleted widget.
    QPointer<QWidget> destino(siguiente);
    InstalarFoco(control, [destino]() -> QWidget* { return destino; });
}

void InstalarFoco(QWidget* control, std::function<QWidget*()> siguiente) {
    // Each call adds another filter, so calling it twice on one control gives two filters.
    control->installEventFilter(new FiltroFoco(control, std::move(siguiente)));
}

void InstalarCadenaFoco(const std::vector<QWidget*>& controles, QWidget* despues) {
    // For {a, b, c} with despues d: a leads to b, b to c, and c to d. An empty vector installs
    // nothing.
    for (size_t i = 0; i < controles.size(); ++i)
        InstalarFoco(controles[i], i + 1 < controles.size() ? controles[i + 1] : despues);
}

void InstalarAyuda(QWidget* boton, const QString& codigo) { MostrarAyudaBoton(boton, codigo); }

namespace {

class FiltroComboPrevio : public QObject {
public:
    FiltroComboPrevio(QWidget* control, QComboBox* combo, QString mensaje)
        : QObject(control), control_(control), combo_(combo), mensaje_(std::move(mensaje)) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        // Only FocusIn on the control counts. Once the combo is destroyed, the QPointer is null
        // and the filter does nothing.
        if (objeto != control_ || evento->type() != QEvent::FocusIn || !combo_) return false;
        const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
        // Focus that comes back when the window is reactivated, or when a popup closes, is not
        // checked. The message box shown by the check therefore does not set it off again.
        if (razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason) return false;
        // The combo has the focus now: the control's own focus looks do not follow.
        return ValidarComboVacio(combo_, mensaje_);
    }

private:
    QWidget* control_;
    QPointer<QComboBox> combo_;
    QString mensaje_;
};

} // namespace

void ExigirComboAlEnfocar(QWidget* control, QComboBox* combo, const QString& mensaje) {
    control->installEventFilter(new FiltroComboPrevio(control, combo, mensaje));
}

void PintarControles(std::initializer_list<QWidget*> controles, ColorVB color) {
    for (QWidget* c : controles) FijarColorFondo(c, color);
}

void PintarControles(const std::vector<QWidget*>& controles, ColorVB color) {
    for (QWidget* c : controles) FijarColorFondo(c, color);
}

void HabilitarControles(const std::vector<QWidget*>& controles, bool habilitar) {
    for (QWidget* c : controles) c->setEnabled(habilitar);
}

void VaciarControles(const std::vector<QWidget*>& controles) {
    for (QWidget* c : controles) {
        // Only text boxes and combos are touched; any other widget is left as it is.
        if (auto* t = qobject_cast<QLineEdit*>(c)) t->clear();
        // A combo loses all of its items, not just its current choice.
        if (auto* b = qobject_cast<QComboBox*>(c)) b->clear();
    }
}

namespace {
// The steps run in this order: paint the listed controls, give each grid its looks (the whole grid
// when completa is set), enable the listed controls, then enable the grids. The grids need not
// appear in habilitados.
void Aplicar(const GrupoControles& g, ColorVB color, bool habilitar, void (*parcial)(Grilla&), void (*completa)(Grilla&)) {
    PintarControles(g.pintados, color);
    for (const auto& gg : g.grillas) (gg.completa ? completa : parcial)(*gg.grilla);
    HabilitarControles(g.habilitados, habilitar);
    for (const auto& gg : g.grillas) gg.grilla->setEnabled(habilitar);
}
}  // namespace

void GrupoControles::Bloquear() const {
    Aplicar(*this, ColorSombraBoton, false, DeshabilitarGrilla, DeshabilitarGrillaCompleta);
}
void GrupoControles::Habilitar() const { Aplicar(*this, ColorBlanco, true, HabilitarGrilla, HabilitarGrillaCompleta); }
// Aqua marks the saved state, but the controls stay disabled, as in Bloquear.
void GrupoControles::Resaltar() const { Aplicar(*this, ColorAqua, false, ResaltarGrilla, ResaltarGrillaCompleta); }

void AgregarFilas(Grilla& grilla, const std::vector<QStringList>& filas) {
    for (const QStringList& f : filas) {
        // Rows are appended one at a time at the current end. For a 3-column grid, a 5-cell row
        // writes only the first 3 cells. An empty QStringList still adds a blank row.
        const int r = grilla.Rows();
        grilla.SetRows(r + 1);
        for (int c = 0; c < f.size() && c < grilla.Cols(); ++c) grilla.SetTextMatrix(r, c, f.at(c));
    }
}

void MostrarMenuFondo(const QPoint& global) {
    // The menu is shown inside Trabajo().Ejecutar; the connection it passes is not used here.
    Trabajo().Ejecutar([&](Conexion&) {
        ElegirEnMenu(PropietarioMenu::Variable, QStringLiteral("MnuDer"), global, {}, QStringLiteral("Fondo"));
    });
}

namespace {

// The grid's pop-up menu: the grid's description is handed to the menu's owner while it
// shows (`pista` finishes the menu as built), and cleared after.
void MenuGrilla(const Grilla& grilla, const QPoint& global, const QString& titulo, const QString& leyenda,
                const QString& dobleClic, const AjusteMenu& pista) {
    // The descriptor is reset first, so nothing from an earlier menu is left in it.
    DatosMenuGrilla = DescriptorMenuGrilla{};
    // Both counts are one less than the grid's: a grid with 11 rows and 5 columns reports 10 and
    // 4.
    DatosMenuGrilla.filas = grilla.Rows() - 1;
    DatosMenuGrilla.columnas = grilla.Cols() - 1;
    DatosMenuGrilla.leyenda = leyenda;
    DatosMenuGrilla.titulo = titulo;
    DatosMenuGrilla.dobleClic = dobleClic;
    Trabajo().Proteger([&] {
        ElegirEnMenu(PropietarioMenu::Variable, QStringLiteral("MnuGri"), global, pista, QStringLiteral("Grilla"));
    });
    // The reset runs once Proteger returns, so the descriptor is empty again after the menu
    // closes.
    DatosMenuGrilla = DescriptorMenuGrilla{};
}

} // namespace

void MostrarMenuGrilla(const Grilla& grilla, const QPoint& global, const QString& titulo, const QString& leyenda,
                       const QString& dobleClic) {
    MenuGrilla(grilla, global, titulo, leyenda, dobleClic, {});
}

void MostrarMenuGrillaDobleClic(const Grilla& grilla, const QPoint& global, const QString& titulo, const QString& leyenda,
                                const QStringList& dobleClic) {
    // The menu owner builds the hint hidden; it shows here with the columns' texts.
    const auto pista = [&dobleClic](QMenu& m) {
        // With no columns, the hint lines stay as the menu owner built them.
        if (dobleClic.isEmpty()) return;
        for (const char* nombre : {"MnuGriLi3", "MnuGriDob"})
            if (QAction* a = m.findChild<QAction*>(QString::fromLatin1(nombre))) a->setVisible(true);
        // There are at most four column actions. With two columns, Cn1 and Cn2 show their texts
        // while Cn3 and Cn4 get empty text and stay hidden; columns past the fourth are not shown.
        // Actions missing from the menu are skipped.
        for (int k = 1; k <= 4; ++k)
            if (QAction* a = m.findChild<QAction*>(QStringLiteral("MnuGriDobCn%1").arg(k))) {
                a->setText(dobleClic.value(k - 1));
                a->setVisible(k <= dobleClic.size());
            }
    };
    // The column texts go through pista, so the string argument stays empty.
    MenuGrilla(grilla, global, titulo, leyenda, QString(), pista);
}

QString LeyendaVencimiento(const QString& rojo) {
    // The red line is appended exactly as given, with no newline added.
    return QStringLiteral("Blanco: (Vencimiento Mayor a 1 Año)\nVerde: (Vencimiento de 7 a 12 Meses)\n"
                          "Amarillo: (Vencimiento de 4 a 6 Meses)\nNaranja: (Vencimiento de 1 a 3 Meses)\n") +
           rojo;
}

void ExportarGrillaVentana(Grilla& grilla, const QString& titulo) {
    Trabajo().Proteger([&] { ExportarGrilla(grilla, titulo); });
}

void CerrarVentanaTrabajo(QWidget* ventana) {
    AplicarRestriccion();
    ventana->close();
}

void ConectarGrillaVentana(QWidget* ventana, Grilla& grilla, bool exportarConF5, std::function<QString()> leyenda,
                           std::function<QString()> dobleClic) {
    // The lambdas capture the grid by pointer. Each connection uses ventana as its context, so it
    // ends when the window is destroyed.
    Grilla* g = &grilla;
    if (exportarConF5)
        QObject::connect(g, &Grilla::TeclaPresionada, ventana, [ventana, g](int tecla, Qt::KeyboardModifiers) {
            // Only F5 counts, whatever modifiers are held.
            if (tecla == Qt::Key_F5) ExportarGrillaVentana(*g, ventana->windowTitle());
        });
    QObject::connect(g, &Grilla::MenuSolicitado, ventana,
                     [ventana, g, leyenda = std::move(leyenda), dobleClic = std::move(dobleClic)](const QPoint& p) {
        // Both functions are called at each right click, so the menu shows their current values;
        // an unset function gives an empty string.
        MostrarMenuGrilla(*g, p, ventana->windowTitle(), leyenda ? leyenda() : QString(), dobleClic ? dobleClic() : QString());
    });
    // Without mouse tracking, cellEntered would fire only while a mouse button is held.
    g->setMouseTracking(true);
    QObject::connect(g, &QTableWidget::cellEntered, ventana,
                     [g](int fila, int columna) { g->setToolTip(fila >= 1 ? g->TextMatrix(fila, columna) : QString()); });
}

void AnunciarGuardado(QWidget* ventana, QPushButton* cmdAceptar, QPushButton* cmdNuevo, QWidget* foco) {
    if (cmdAceptar) cmdAceptar->setEnabled(false);
    if (cmdNuevo) cmdNuevo->setEnabled(true);
    // The window is enabled again before setFocus, because a widget inside a disabled window
    // cannot take the focus.
    ventana->setEnabled(true);
    ventana->unsetCursor();
    MostrarMensajeInformacion(QStringLiteral("ACGuardar"));
    if (!foco) return;
    FijarColorFondo(foco, ColorAmarillo);
    foco->setFocus();
}

SelectorFecha* CrearSelectorFecha(QWidget* padre, const char* nombre) {
    auto* fecha = new SelectorFecha(padre);
    fecha->setObjectName(QString::fromLatin1(nombre));
    AjustarAnchoFecha(fecha);
    return fecha;
}

void AjustarAnchoFecha(SelectorFecha* fecha) {
    // A format longer than 7 characters, such as "dd/MM/yyyy" (10), gets the full date sample;
    // "MM/yyyy" (7) gets the month sample.
    const QString muestra = fecha->displayFormat().size() > 7 ? QStringLiteral("00/00/0000") : QStringLiteral("00/0000");
    // The box is as wide as the sample text in its own font, plus a fixed 44 pixels.
    fecha->setMinimumWidth(QFontMetrics(fecha->font()).horizontalAdvance(muestra) + 44);
}

} // namespace pluva
