/*
 * One query window serves many store reports, chosen by key. The balances ("AlmRepSdo"), lots
 * ("AlmRepLot") and availability ("AlmRepDis") reports have their statements and layouts here; the
 * reports for which ReporteDefinidoClave holds take layout, statement and print from
 * DefinirReporte. "&Nuevo" calls Elegir, which for described reports asks for a source or variant
 * and sets the opening dates; Consultar builds the statement, Listado works on the rows already
 * loaded (colours, computed columns, totals) and PrepararImpresion fills the print request from
 * what was listed. Listing leaves values such as consultaImpresion_, clasificacionListada_,
 * saldoFuente_ and primeraCarga_ for the print, and Vaciar resets them.
 */
#include "storage/FrmAlmRe1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <iterator>

#include "core/combos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/filtros.h"
#include "core/grillas.h"
#include "core/menus_emergentes.h"
#include "core/validadores.h"
#include "domain/combos_dominio.h"
#include "domain/fechas_reglas.h"
#include "domain/saldos.h"
#include "platform/grilla.h"
#include "platform/grilla_muestras.h"
#include "platform/reloj.h"
#include "platform/selector_fecha.h"
#include "reports/escritor.h"
#include "storage/detalle_reportes.h"
#include "storage/reportes_almacen.h"
#include "ui/busqueda.h"
#include "ui/cajas.h"
#include "ui/controles.h"
#include "ui/fila_busqueda.h"

namespace pluva {

namespace {

// These texts are compared with CboCol's current text, so they must match the search columns'
// captions exactly.
const QString kFuente = QStringLiteral("F. / Reposición");
const QString kPrograma = QStringLiteral("Programa de Salud");
const QString kClasificacion = QStringLiteral("Clasificaciones (Sum)");

// Widths of the two grids (twips); the window opens at the widest.
const std::vector<int> kAnchosSdo{0, 900, 6000, 3500, 3350, 1000, 0};
// Ten widths, one for each availability header; the zero hides SelId, which
// CalcularDisponibilidadGrilla still reads.
const std::vector<int> kAnchosDis{0, 900, 4100, 2500, 2500, 1000, 1000, 800, 800, 1150};
// Twenty-one widths, one for each lots header; the zeros hide LotId and the four ids EntId, SalId,
// PosId and NegId.
const std::vector<int> kAnchosLot{0,   1000, 1200, 1000, 750, 320, 320, 1350, 900, 1800, 1480,
                                  1400, 750, 850,  850,  850, 850, 0,   0,    0,   0};

OpcionesConsulta Opciones(const QString& clave) {
    OpcionesConsulta o;
    o.grilla = "VfxRep";
    o.grupos = true;
    // An image is named only for a key with a title, e.g. "AlmRepSdo" gives "AlmRepSdo.jpg"; an
    // unknown key gets none.
    o.imagen = FrmAlmRe1::TituloClave(clave).isEmpty() ? QString() : clave + QStringLiteral(".jpg");
    o.exportarConF5 = false;
    return o;
}

} // namespace

QString FrmAlmRe1::TituloClave(const QString& clave) {
    // Built once: ten fixed titles plus every group paired with every class, 3 × 4 = 12 more, e.g.
    // "AlmRepGcoPos" is "Gestión de Costos > Ajustes Positivos".
    static const QHash<QString, QString> titulos = [] {
        QHash<QString, QString> t{{QStringLiteral("AlmRepIni"), QStringLiteral("Inventario Físico Inicial")},
                                  {QStringLiteral("AlmRepSdo"), QStringLiteral("Saldos")},
                                  {QStringLiteral("AlmRepLot"), QStringLiteral("Lotes")},
                                  {QStringLiteral("AlmRepCos"), QStringLiteral("Costos")},
                                  {QStringLiteral("AlmRepVid"), QStringLiteral("Vida Útil")},
                                  {QStringLiteral("AlmRepDis"), QStringLiteral("Disponibilidad")},
                                  {QStringLiteral("AlmRepInv"), QStringLiteral("Inventario Físico")},
                                  {QStringLiteral("AlmRepPro"), QStringLiteral("Proveedores")},
                                  {QStringLiteral("AlmRepRec"), QStringLiteral("Receptores")},
                                  {QStringLiteral("AlmRepRep"), QStringLiteral("Representantes")}};
        const std::pair<const char*, const char*> grupos[] = {{"Gmo", "Gestión de Movimientos"},
                                                              {"Gco", "Gestión de Costos"},
                                                              {"Pmo", "Periodo de Movimientos"}};
        const std::pair<const char*, const char*> clases[] = {{"Ent", "Entradas"},
                                                              {"Pos", "Ajustes Positivos"},
                                                              {"Neg", "Ajustes Negativos"},
                                                              {"Con", "Consumos"}};
        for (const auto& [g, gt] : grupos)
            for (const auto& [c, ct] : clases)
                t.insert(QStringLiteral("AlmRep") + QLatin1String(g) + QLatin1String(c),
                         QString::fromUtf8(gt) + QStringLiteral(" > ") + QString::fromUtf8(ct));
        return t;
    }();
    // An unknown key gives an empty title, which the constructor and Opciones use to fall back.
    return titulos.value(clave);
}

FrmAlmRe1::FrmAlmRe1(const QString& clave, QWidget* padre) : VentanaConsulta(clave, "FrmAlmRe1", padre, Opciones(clave)) {
    const QString titulo = TituloClave(clave);
    setWindowTitle(titulo.isEmpty() ? QStringLiteral("Almacenamiento > Reportes")
                                    : QStringLiteral("Almacenamiento > Reportes > ") + titulo);
    DtpIni = new SelectorFecha(this);
    DtpIni->setObjectName(QStringLiteral("DtpIni"));
    DtpFin = new SelectorFecha(this);
    DtpFin->setObjectName(QStringLiteral("DtpFin"));

    // "Buscar:" opens the row; the pickers, as wide as a date, stand before "?" and leave
    // the row's room to the right of them.
    FilaBuscar()->insertWidget(0, Etiqueta(this, "Buscar:"));
    for (SelectorFecha* d : {DtpIni, DtpFin}) {
        // The width limit keeps each picker as wide as a date.
        d->setMaximumWidth(130);
        AgregarABusqueda(d);
    }
    OrdenarBotones({CmdImprimir, CmdNuevo, CmdCancelar});
    // Tab goes along the search row, then the grid and the buttons.
    EncadenarTabulacion({CboCol, TxtBus, TxtBu1, TxtBu2, TxtBu3, CboBus, DtpIni, DtpFin, CmdBuscar, ChkBus, VfxLis, CmdNuevo,
                         CmdImprimir, CmdCancelar});

    // The search bar asks this window which keys use three boxes or the CboBus list, and calls
    // back to search and on a change of column.
    Barra()->tresCajas = [](const QString& c) { return ReporteAlmacenTresCajas(c); };
    Barra()->usaGrupos = [](const QString& c) { return ReporteAlmacenUsaCboBus(c); };
    Barra()->buscar = [this] { BuscarReporte(); };
    Barra()->alElegirColumna = [this](int) { ColumnaElegida(); };
    VfxLis->SetResaltarSoloConFoco(true);

    // The pickers join the form's fields but stay hidden until ColumnaElegida picks a date column.
    AgregarCampos({}, {DtpIni, DtpFin});
    DtpIni->hide();
    DtpFin->hide();
    // The grid takes the widths of its report before the first listing, so the window opens at
    // that size; a described report takes the layout of its first variant.
    if (Saldos()) FijarAnchoDisenado(VfxLis, kAnchosSdo);
    if (Lotes()) FijarAnchoDisenado(VfxLis, kAnchosLot);
    if (Disponibilidad()) FijarAnchoDisenado(VfxLis, kAnchosDis);
    if (Definido()) {
        FiltroReporteAlmacen f;
        const QStringList variantes = VariantesReporte(clave);
        if (!variantes.isEmpty()) f.variante = variantes.front();
        FijarAnchoDisenado(VfxLis, DefinirReporte(clave, f).Anchos());
    }
    // Enter in a date picker searches with a valid period; Backspace goes back.
    for (SelectorFecha* d : {DtpIni, DtpFin})
        InstalarTeclas(d, [this, d](int& tecla) {
            // Enter (13) is consumed by setting the key to 0; ValidarPeriodo returns true on a bad
            // period, so only a valid one searches.
            if (tecla == 13) {
                tecla = 0;
                if (!ValidarPeriodo(DtpIni, DtpFin)) BuscarReporte();
            } else if (tecla == 8 && d->currentSection() == QDateTimeEdit::DaySection) {
                (d == DtpIni ? static_cast<QWidget*>(CboCol) : DtpIni)->setFocus();
            }
        });
    Iniciar();
    CmdNuevo->setFocus();
}

bool FrmAlmRe1::Saldos() const { return Clave() == QStringLiteral("AlmRepSdo"); }
bool FrmAlmRe1::Lotes() const { return Clave() == QStringLiteral("AlmRepLot"); }
bool FrmAlmRe1::Disponibilidad() const { return Clave() == QStringLiteral("AlmRepDis"); }

// "&Nuevo": the balances, availability and lots list at once; the reports built from their
// description ask their source or variant first.
bool FrmAlmRe1::Elegir(Conexion& db) {
    if (Definido()) return ElegirDefinido(db);
    // The fixed reports need no choice; any other key that is not described gives false, and
    // "&Nuevo" does nothing.
    return Saldos() || Lotes() || Disponibilidad();
}

QStringList FrmAlmRe1::ColumnasBusqueda() const {
    if (Definido()) return definido_.opciones;
    if (Saldos()) return ColumnasReporteSaldos();
    if (Disponibilidad()) return ColumnasReporteDisponibilidad();
    // Any other key takes the lots columns.
    return ColumnasReporteLotes();
}

int FrmAlmRe1::ColumnaInicial() const {
    if (Definido()) return definido_.opcionInicial;
    // The lots start at their first search column, the balances and availability at the second.
    return Lotes() ? 0 : 1;
}

void FrmAlmRe1::ColumnasPreparadas() { ColumnaElegida(); }

void FrmAlmRe1::ConfigurarGrilla() {
    if (Definido()) {
        ConfigurarEncabezadoGrilla(*VfxLis, definido_.Titulos());
        ConfigurarAnchosGrilla(*VfxLis, definido_.Anchos());
    } else if (Saldos()) {
        ConfigurarEncabezadoGrilla(*VfxLis, {QStringLiteral("SelId"), QStringLiteral("Código"), QStringLiteral("Suministro"),
                                             QStringLiteral("Forma F./Presentación"),
                                             QStringLiteral("Concentración/Unidad de M."), QStringLiteral("Saldo"),
                                             QStringLiteral("S.Min.")});
        ConfigurarAnchosGrilla(*VfxLis, kAnchosSdo);
    } else if (Disponibilidad()) {
        ConfigurarEncabezadoGrilla(*VfxLis, {QStringLiteral("SelId"), QStringLiteral("Código"), QStringLiteral("Suministro"),
                                             QStringLiteral("Forma F./Presentación"), QStringLiteral("Con./Unid."),
                                             QStringLiteral("Saldo"), QStringLiteral("Co./Pro."), QStringLiteral("Ca./Mín."),
                                             QStringLiteral("Ca./Máx."), QStringLiteral("(%) Abas.")});
        ConfigurarAnchosGrilla(*VfxLis, kAnchosDis);
    } else {
        ConfigurarEncabezadoGrilla(
            *VfxLis, {QStringLiteral("LotId"), QStringLiteral("Fecha"), QStringLiteral("Nº de Lote"), QStringLiteral("Fecha Vto."),
                      QStringLiteral("C./Unit."), QStringLiteral("G"), QStringLiteral("N"), QStringLiteral(" Recib./Exped."),
                      QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Forma F./Pres."),
                      QStringLiteral("Con./Unid."), QStringLiteral("C./Val."), QStringLiteral("Entradas"),
                      QStringLiteral("Salidas"), QStringLiteral("Ajuste (+)"), QStringLiteral("Ajuste (-)"),
                      QStringLiteral("EntId"), QStringLiteral("SalId"), QStringLiteral("PosId"), QStringLiteral("NegId")});
        ConfigurarAnchosGrilla(*VfxLis, kAnchosLot);
        // The dates of entry and of expiry show whole, whatever room the window gives.
        for (int c : {1, 3}) FijarMuestraColumna(*VfxLis, c, QStringLiteral("00/00/0000"));
    }
}

ListadoConsulta FrmAlmRe1::Consultar(Conexion& db, const BusquedaLista* busqueda) {
    (void)db;
    // A non-null search means the bar's search; null is the plain "&Nuevo" listing.
    return Definido() ? ConsultarDefinido(busqueda != nullptr) : ConsultarFijo(busqueda);
}

void FrmAlmRe1::Listado(Conexion& db, bool busqueda) {
    (void)busqueda;
    // This runs on the rows already loaded: described reports are coloured and totalled, balances
    // coloured and availability computed.
    if (Definido()) ListadoDefinido(db);
    else if (Saldos()) ColorearSaldos();
    else if (Disponibilidad()) CalcularDisponibilidadGrilla(db);
}

void FrmAlmRe1::Vaciar() {
    VentanaConsulta::Vaciar();
    consultaImpresion_ = {};
    primeraCarga_ = saldoFuente_ = false;
    clasificacionListada_.clear();
    fuenteListada_.clear();
    fuenteImpresion_.clear();
    periodoImpresion_.clear();
    // -1 means no column to bring back, which OpcionUnaVez checks.
    indiceAnterior_ = -1;
    for (QWidget* w : std::initializer_list<QWidget*>{DtpIni, DtpFin}) w->hide();
}

void FrmAlmRe1::ColumnaElegida() {
    const QString columna = CboCol->currentText();
    // These two entries are actions, not search columns: their index is not remembered, so
    // OpcionUnaVez can return to the column chosen before.
    if (columna == QStringLiteral("Valorizado") || columna == QStringLiteral("Sin Cantidad (0)")) {
        OpcionUnaVez(columna);
        return;
    }
    indiceAnterior_ = CboCol->currentIndex();
    DtpIni->hide();
    DtpFin->hide();
    // "Periodo" uses both dates; "Fecha de Inventario" shows the end date too but disabled, so
    // only the start is entered.
    if (columna == QStringLiteral("Periodo") || columna == QStringLiteral("Fecha de Inventario")) {
        TxtBus->hide();
        DtpIni->show();
        DtpFin->show();
        DtpFin->setEnabled(columna == QStringLiteral("Periodo"));
        return;
    }
    // Only columns that search by a CboBus item go on to load that list.
    if (!ReporteAlmacenUsaCboBus(columna)) return;
    std::vector<OpcionCombo> opciones;
    // If the read fails CboBus keeps its old items and nothing else changes.
    if (!Datos().Ejecutar([&](Conexion& db) {
            if (columna == kFuente) opciones = OpcionesFuentes(db);
            else if (columna == kPrograma) opciones = OpcionesProgramas(db);
            else if (columna == kClasificacion) opciones = OpcionesClasificaciones(db, 1);
            else if (columna == QStringLiteral("Ajustes Positivos")) opciones = OpcionesTiposAjustePositivo(db);
            else opciones = OpcionesTiposAjusteNegativo(db);
        }))
        return;
    // Signals are blocked so that loading does not start a search, and index -1 leaves nothing
    // chosen; PuedeBuscar then waits for a pick.
    const QSignalBlocker bloqueo(CboBus);
    CargarCombo(CboBus, opciones);
    CboBus->setCurrentIndex(-1);
}

void FrmAlmRe1::CalcularDisponibilidadGrilla(Conexion& db) {
    const QHash<int, int> promedios = ConsumosPromedio(db);
    // MesesMinimo and MesesMaximo are read as numbers once for all rows.
    const double minimo = Val(MesesMinimo), maximo = Val(MesesMaximo);
    // Row 0 is the header; the balance is column 5 and a supply with no average consumption counts
    // 0; the result goes to columns 6 to 9, and a negative colour leaves the row unpainted.
    for (int fila = 1; fila < VfxLis->Rows(); ++fila) {
        const int selId = static_cast<int>(Val(VfxLis->TextMatrix(fila, 0)));
        const pluva::Disponibilidad d =
            CalcularDisponibilidad(Val(VfxLis->TextMatrix(fila, 5)), promedios.value(selId, 0), minimo, maximo);
        VfxLis->SetTextMatrix(fila, 6, d.promedio);
        VfxLis->SetTextMatrix(fila, 7, d.minimo);
        VfxLis->SetTextMatrix(fila, 8, d.maximo);
        VfxLis->SetTextMatrix(fila, 9, d.estado);
        if (d.color >= 0) ColorearFila(*VfxLis, fila, d.color, false);
    }
}

// The balances, availability and lots: what the bar's search (or none) lists; the print
// runs its own statement of the same search.
ListadoConsulta FrmAlmRe1::ConsultarFijo(const BusquedaLista* b) {
    const bool busqueda = b != nullptr;
    FiltroReporteAlmacen f;
    const BusquedaLista c = Barra()->Criterio();
    f.busqueda = busqueda;
    TomarBusqueda(f, c);
    // The classification applies only when searching on that column with an item chosen; otherwise
    // f.grupo stays 0 and no caption is kept for the print.
    const bool clasificacion = busqueda && c.columna == kClasificacion && CboBus->currentIndex() >= 0;
    f.grupo = clasificacion ? DatoSeleccionado(CboBus) : 0;
    clasificacionListada_ = f.grupo > 0 ? CboBus->currentText() : QString();
    fuenteListada_.clear();
    saldoFuente_ = false;
    // Only the lots listing without a search is a first load; the print then notes that the list
    // is partial.
    primeraCarga_ = Lotes() && !busqueda;
    ListadoConsulta l;
    if (Saldos()) {
        l.sentencia = ConsultaReporteSaldos(f);
        // The balances print with their own statement, while availability prints with the
        // listing's.
        consultaImpresion_ = ConsultaImpresionSaldos(f);
        l.columnas = 7;
    } else if (Disponibilidad()) {
        l.sentencia = ConsultaReporteDisponibilidad(f);
        consultaImpresion_ = l.sentencia;
        // Six columns come from the query; CalcularDisponibilidadGrilla fills columns 6 to 9 of
        // the ten.
        l.columnas = 6;
    } else {
        l.sentencia = ConsultaReporteLotes(f);
        consultaImpresion_ = ConsultaImpresionLotes(f);
        l.columnas = 21;
    }
    if (Lotes())
        l.mensajeVacio = busqueda ? QStringLiteral("No hay lotes con esa búsqueda.") : QStringLiteral("No hay lotes registrados.");
    else
        l.mensajeVacio = busqueda ? QStringLiteral("No hay saldos con esa búsqueda.") : QStringLiteral("No hay saldos registrados.");
    l.mensajeSinResultado = l.mensajeVacio;
    l.confirmar = true;
    l.conNulos = false;
    return l;
}

void FrmAlmRe1::ColorearSaldos() {
    for (int fila = 1; fila < VfxLis->Rows(); ++fila) {
        // The colour comes from the balance (column 5) and the hidden minimum (column 6); a
        // negative one is replaced by 0, so every row is repainted.
        const ColorVB color = ColorSaldoReporte(Val(VfxLis->TextMatrix(fila, 5)), Val(VfxLis->TextMatrix(fila, 6)));
        ColorearFila(*VfxLis, fila, color < 0 ? ColorVB{0} : color, false);
    }
}

void FrmAlmRe1::CargarSaldosFuente(Conexion& db, int finId, int prgId) {
    // Colours are removed first, the source balance replaces column 5 for each shown row, and then
    // the rows are coloured again from the new numbers.
    QuitarColoresGrilla(*VfxLis);
    for (int fila = 1; fila < VfxLis->Rows(); ++fila) {
        const int selId = static_cast<int>(Val(VfxLis->TextMatrix(fila, 0)));
        VfxLis->SetTextMatrix(fila, 5, QString::number(CalcularSaldoFuente(db, selId, finId, prgId)));
    }
    ColorearSaldos();
    // From here on the balances print from the grid, headed with the source just chosen.
    saldoFuente_ = true;
    fuenteListada_ = CboBus->currentText();
}

// A search that needs a CboBus item waits until one is chosen; the separator is none.
bool FrmAlmRe1::PuedeBuscar() {
    // For example, "Clasificaciones (Sum)" with nothing picked, or with the item whose data is 0,
    // does not search; columns without the list always do.
    const QString columna = CboCol->currentText();
    if (!ReporteAlmacenUsaCboBus(columna)) return true;
    if (CboBus->currentIndex() < 0) return false;
    return !(columna == kClasificacion && DatoSeleccionado(CboBus) == 0);
}

// The bar's search; a source or programme of the balances puts its balance in the rows shown.
void FrmAlmRe1::BuscarReporte() {
    if (Estado() != EstadoLista::Activa || !PuedeBuscar()) return;
    const QString columna = CboCol->currentText();
    // A source or programme on the balances does not query again; it recomputes the rows shown,
    // and an empty grid (one header row) is left alone.
    if (Saldos() && (columna == kFuente || columna == kPrograma)) {
        Datos().Ejecutar([&](Conexion& db) {
            if (VfxLis->Rows() < 2) return;
            if (columna == kFuente) CargarSaldosFuente(db, DatoSeleccionado(CboBus), 0);
            else CargarSaldosFuente(db, 2, DatoSeleccionado(CboBus));
        });
        return;
    }
    Buscar();
}

// The header values travel with the print: the classification of the search that filled
// the grid, and the key's own.
bool FrmAlmRe1::PrepararImpresion(PeticionReporte& p) {
    // Value 0 is set for every report, described ones included.
    p.Valor(0) = clasificacionListada_;
    if (Definido()) {
        ImprimirDefinido(p);
        return true;
    }
    p.filaInicial = 10;
    // The availability and one source's balances print the grid as it shows them.
    const auto grilla = [&p](const QString& clave) {
        p.sql.clear();
        p.parametros.clear();
        p.plantilla = QStringLiteral("\\Reportes\\") + clave + QStringLiteral(".kvx");
        p.clave = clave;
        return true;
    };
    if (Disponibilidad()) {
        p.Valor(1) = FechaATexto(Hoy());
        return grilla(QStringLiteral("AlmRepDis"));
    }
    if (Saldos()) {
        if (saldoFuente_) {
            p.Valor(4) = fuenteListada_;
            return grilla(QStringLiteral("AlmRepSdo"));
        }
        // Balances listed without one source are headed "TODAS".
        p.Valor(4) = QStringLiteral("TODAS");
    }
    p.sql = consultaImpresion_.sql;
    p.parametros = consultaImpresion_.parametros;
    p.clave = Saldos() ? QStringLiteral("AlmRepSdo") : QStringLiteral("AlmRepLot");
    p.plantilla = QStringLiteral("\\Reportes\\") + p.clave + QStringLiteral(".kvx");
    // The data starts at row 10 on the balances template and at row 9 on the lots template.
    p.filaInicial = Saldos() ? 10 : 9;
    if (primeraCarga_) p.nota = QStringLiteral("Lista parcial: primeros %1 registros.").arg(kPrimeraCargaLotes);
    return true;
}

void FrmAlmRe1::AbrirDetalle(int fila, int columna) {
    QStringList celdas;
    // Every cell of the row is passed on, with the column clicked; an empty key from
    // DetalleFilaReporte opens nothing.
    for (int c = 0; c < VfxLis->Cols(); ++c) celdas << VfxLis->TextMatrix(fila, c);
    const DetalleReporte d = DetalleFilaReporte(Clave(), variante_, celdas, columna);
    if (!d.clave.isEmpty()) AbrirDetalleReporte(d, this);
}

QString FrmAlmRe1::LeyendaGrilla() const {
    if (Clave() == QStringLiteral("AlmRepIni") || Clave() == QStringLiteral("AlmRepInv"))
        return QStringLiteral("Blanco: (Vencimiento Mayor a 1 Año)\nVerde: (Vencimiento de 7 a 12 Meses)\n"
                              "Amarillo: (Vencimiento de 4 a 6 Meses)\nNaranja: (Vencimiento de 1 a 3 Meses)\n"
                              "Rojo: (Vencido)");
    if (Clave() == QStringLiteral("AlmRepVid"))
        return QStringLiteral("Blanco: (Adecuado)\nAmarillo: (Hasta 20% de Pérdida)\nNaranja: (De 21% a 50% Pérdida)\n"
                              "Rojo: (Más del 50% de Pérdida)");
    // The complete or incomplete legend applies only to the "Lista" variant of a report with a
    // completeness column.
    if (definido_.columnaCompleto >= 0 && variante_ == QStringLiteral("Lista"))
        return QStringLiteral("Blanco: (Datos Completos)\nRosado: (Datos Incompletos)");
    if (Saldos()) return QStringLiteral("Rojo: (Saldo Cero)\nNaranja: (Saldo Mínimo)");
    if (Disponibilidad())
        return QStringLiteral("Blanco: (Adecuado)\nAmarillo: (Sobreabastecido)\nNaranja: (Desabastecido)\n"
                              "Rojo: (Sin Saldo/Sin Consumo)");
    return {};
}

// The balances and the availability open a supply's lots from any column.
QString FrmAlmRe1::ColumnasDobleClic() const {
    return Saldos() || Disponibilidad() ? QStringLiteral("Cualquiera") : QString();
}

// ---- the reports built from their description

namespace {
// The sources pop-up "MnuFue" over `ancla`: the three sources and "TODAS"; 1 … 4, or 0
// when dismissed.
int ElegirFuente(QWidget* ancla, Conexion& db) {
    QMenu menu(ancla);
    menu.setObjectName(QStringLiteral("MnuFue"));
    menu.setTitle(QStringLiteral("Fuentes"));
    int elegida = 0;
    std::vector<QString> nombres;
    for (const OpcionCombo& f : OpcionesFuentes(db))
        if (nombres.size() < 3) nombres.push_back(f.texto);
    nombres.push_back(QStringLiteral("TODAS"));
    for (size_t i = 0; i < nombres.size(); ++i) {
        // "TODAS" is always numbered 4, so the numbers keep their meaning; with only two sources
        // the entries are numbered 1, 2 and 4.
        const int numero = i + 1 == nombres.size() ? 4 : static_cast<int>(i) + 1;
        QAction* a = menu.addAction(nombres[i]);
        a->setObjectName(QStringLiteral("MnuFueFu%1").arg(numero));
        // elegida is read after EjecutarMenu returns; a dismissed menu leaves it at 0.
        QObject::connect(a, &QAction::triggered, &menu, [numero, &elegida] { elegida = numero; });
    }
    EjecutarMenu(menu, PosicionMenuSobre(ancla, static_cast<int>(nombres.size())));
    return elegida;
}
} // namespace

bool FrmAlmRe1::Definido() const { return ReporteDefinidoClave(Clave()); }

// "&Nuevo" of a key with several reports: the source or the variant, and the caption.
bool FrmAlmRe1::ElegirVariante(Conexion& db) {
    const QString eleccion = EleccionReporte(Clave());
    // A key with nothing to choose goes on with its listing.
    if (eleccion.isEmpty()) return true;
    const QString base = QStringLiteral("Almacenamiento > Reportes > ") + TituloClave(Clave());
    if (eleccion == QStringLiteral("Gmo") || eleccion == QStringLiteral("Gco") || eleccion == QStringLiteral("Pmo")) {
        const int fuente = ElegirFuente(CmdNuevo, db);
        // A dismissed menu (0) cancels "&Nuevo".
        if (fuente < 1 || fuente > 4) return false;
        fuente_ = fuente;
        // The number 1 to 4 indexes these names, e.g. 4 heads the caption with "(TODAS)".
        const QString nombres[] = {NombreFuente1, NombreFuente2, NombreFuente3, QStringLiteral("TODAS")};
        setWindowTitle(base + QStringLiteral(" (") + nombres[fuente - 1] + QStringLiteral(")"));
        return true;
    }
    const QString menu = eleccion == QStringLiteral("Cos") ? QStringLiteral("MnuCos") : QStringLiteral("Mnu") + eleccion;
    const QStringList variantes = VariantesReporte(Clave());
    const auto elegida =
        ElegirEnMenu(PropietarioMenu::Fijo, menu, PosicionMenuSobre(CmdNuevo, static_cast<int>(variantes.size())));
    const QString variante = elegida ? elegida->codigo : QString();
    // A dismissed menu gives an empty code, which is not among the variants and cancels "&Nuevo",
    // like any code the key does not list.
    if (!variantes.contains(variante)) return false;
    variante_ = variante;
    setWindowTitle(base + QStringLiteral(" (") +
                   (eleccion == QStringLiteral("Cos") ? variante : EtiquetaVariante(variante)) + QStringLiteral(")"));
    return true;
}

// "&Nuevo" of a report built from its description: its choice, the period or date it
// opens with, and its description for that choice.
bool FrmAlmRe1::ElegirDefinido(Conexion& db) {
    if (!ElegirVariante(db)) return false;
    // Both options are cleared at each "&Nuevo", so OpcionUnaVez can act again.
    valorizado_ = sinCantidad_ = false;
    DtpFin->setEnabled(true);
    const QString clave = Clave();
    // Period reports open on their source's period for the current year; inventory and shelf life
    // open on the last movement date, or today when there is none; the initial inventory keeps its
    // date for the expiry colours.
    if (clave.startsWith(QStringLiteral("AlmRepPmo"))) {
        const Sentencia periodo = ConsultaPeriodoFuente(fuente_, GestionActual);
        CargarFechasPeriodo(db, periodo.sql, periodo.parametros);
        DtpIni->FijarFecha(FechaInicioPeriodo);
        DtpFin->FijarFecha(FechaFinPeriodo);
    } else if (clave == QStringLiteral("AlmRepInv") || clave == QStringLiteral("AlmRepVid")) {
        const QDate ultima = TextoAFecha(ObtenerUltimaFechaMovimiento(db));
        DtpIni->FijarFecha(ultima.isValid() ? ultima : Hoy());
        DtpFin->FijarFecha(DtpIni->Fecha());
    } else if (clave == QStringLiteral("AlmRepIni")) {
        fechaReporte_ = TextoAFecha(ObtenerFechaInventarioInicial(db));
    }
    // The description is built without a search; an invalid one makes Elegir fail.
    definido_ = DefinirReporte(clave, Filtro(false));
    return definido_.valido;
}

FiltroReporteAlmacen FrmAlmRe1::Filtro(bool busqueda) const {
    FiltroReporteAlmacen f;
    const BusquedaLista c = Barra()->Criterio();
    f.busqueda = busqueda;
    TomarBusqueda(f, c);
    // The CboBus item goes to f.grupo for a classification and to f.dato for every other list
    // column.
    if (busqueda && ReporteAlmacenUsaCboBus(c.columna) && CboBus->currentIndex() >= 0) {
        if (c.columna == kClasificacion) f.grupo = DatoSeleccionado(CboBus);
        else f.dato = DatoSeleccionado(CboBus);
    }
    // A source never chosen counts as 4, "TODAS".
    f.fuente = fuente_ == 0 ? 4 : fuente_;
    f.variante = variante_;
    f.anio = GestionActual;
    f.valorizado = valorizado_;
    f.sinCantidad = sinCantidad_;
    // Period reports filter by both dates, the inventory by its date, and shelf life by today.
    if (Clave().startsWith(QStringLiteral("AlmRepPmo"))) {
        f.desde = DtpIni->Fecha();
        f.hasta = DtpFin->Fecha();
    } else if (Clave() == QStringLiteral("AlmRepInv")) {
        f.desde = DtpIni->Fecha();
    } else if (Clave() == QStringLiteral("AlmRepVid")) {
        f.desde = Hoy();
    }
    return f;
}

ListadoConsulta FrmAlmRe1::ConsultarDefinido(bool busqueda) {
    const FiltroReporteAlmacen f = Filtro(busqueda);
    // The filter is kept so that "Valorizado" can rebuild the layout later without querying again.
    filtroListado_ = f;
    definido_ = DefinirReporte(Clave(), f);
    ListadoConsulta l;
    if (!definido_.valido) return l;
    l.sentencia = ConsultaReporteDefinido(definido_, f);
    consultaImpresion_ = ConsultaReporteDefinido(definido_, f, true);
    // The note for a partial list is due only when the description limits its first load and no
    // search was made.
    primeraCarga_ = !busqueda && definido_.primeraCarga > 0;
    // The print's header values from the search that fills the grid.
    clasificacionListada_ = f.grupo > 0 ? CboBus->currentText() : QString();
    const QString nombres[] = {NombreFuente1, NombreFuente2, NombreFuente3, QStringLiteral("TODAS")};
    // For example, source 2 searched by a programme heads the print with the source's name
    // followed by the programme in brackets; an adjustment type is appended in the same way.
    fuenteImpresion_ = fuente_ >= 1 && fuente_ <= 4 ? nombres[fuente_ - 1] : QString();
    if (f.dato > 0 && fuente_ == 2 && f.columna == kPrograma)
        fuenteImpresion_ += QStringLiteral(" (") + CboBus->currentText() + QStringLiteral(")");
    if (f.dato > 0 && (f.columna == QStringLiteral("Ajustes Positivos") || f.columna == QStringLiteral("Ajustes Negativos")))
        fuenteImpresion_ += QStringLiteral(" (") + CboBus->currentText() + QStringLiteral(")");
    periodoImpresion_ = FechaATexto(DtpIni->Fecha()) + QStringLiteral(" - ") + FechaATexto(DtpFin->Fecha());
    if (Clave() == QStringLiteral("AlmRepInv")) fechaReporte_ = f.desde;
    if (Clave() == QStringLiteral("AlmRepVid")) fechaReporte_ = f.desde;
    l.columnas = definido_.ColumnasConsulta();
    l.mensajeVacio = busqueda ? definido_.vacioBusqueda : definido_.vacio;
    l.mensajeSinResultado = l.mensajeVacio;
    l.confirmar = true;
    l.conNulos = definido_.conNulos;
    return l;
}

// After the rows: the expiry colours, the incomplete parties, shelf life and the totals.
void FrmAlmRe1::ListadoDefinido(Conexion& db) {
    if (!definido_.valido) return;
    // Expiry colours need both the column and a valid report date; each cell is read as a display
    // date first and then as ISO.
    if (definido_.columnaVencimiento >= 0 && fechaReporte_.isValid()) {
        for (int fila = 1; fila < VfxLis->Rows(); ++fila) {
            const QString texto = VfxLis->TextMatrix(fila, definido_.columnaVencimiento);
            QDate vto = TextoAFecha(texto);
            if (!vto.isValid()) vto = IsoAFecha(texto);
            const ColorVB color = ColorVencimientoReporte(vto, fechaReporte_);
            if (vto.isValid() && color >= 0) ColorearFila(*VfxLis, fila, color, false);
        }
    }
    if (definido_.columnaCompleto >= 0) ColorearFilasCeroRosado(*VfxLis, definido_.columnaCompleto);
    if (Clave() == QStringLiteral("AlmRepVid")) CalcularVidaUtilGrilla(db);
    // The total row is added after colouring, so it takes only its own paint.
    if (definido_.total == TotalReporte::Columna10) AgregarFilaTotal();
    else if (definido_.total == TotalReporte::Meses) AgregarFilaTotalMeses();
}

void FrmAlmRe1::CalcularVidaUtilGrilla(Conexion& db) {
    const QHash<int, int> promedios = ConsumosPromedio(db);
    for (int fila = 1; fila < VfxLis->Rows(); ++fila) {
        const int selId = static_cast<int>(Val(VfxLis->TextMatrix(fila, 0)));
        const QString texto = VfxLis->TextMatrix(fila, 6);
        QDate vto = TextoAFecha(texto);
        if (!vto.isValid()) vto = IsoAFecha(texto);
        // Column 6 holds the expiry date and column 7 the quantity; promedio, meses, vida and
        // perdida go to columns 8 to 11.
        const VidaUtil v = CalcularVidaUtil(Val(VfxLis->TextMatrix(fila, 7)), promedios.value(selId, 0), vto, fechaReporte_);
        VfxLis->SetTextMatrix(fila, 8, v.promedio);
        VfxLis->SetTextMatrix(fila, 9, v.meses);
        VfxLis->SetTextMatrix(fila, 10, v.vida);
        VfxLis->SetTextMatrix(fila, 11, v.perdida);
        if (v.color >= 0) ColorearFila(*VfxLis, fila, v.color, false);
    }
}

namespace {
void PintarFilaTotal(Grilla& g, int fila) {
    // Bold on every cell and white text over the fill colour.
    for (int c = 0; c < g.Cols(); ++c) g.SetCellFontBold(fila, c, true);
    ColorearTextoFila(g, fila, ColorBlanco);
    ColorearFila(g, fila, ColorVB{0xC07000}, true);
}
} // namespace

void FrmAlmRe1::AgregarFilaTotal() {
    // The sum is taken before the row is added, so it does not count itself; ImprimirDefinido
    // later reads it from the last row's column 10.
    const QString total = SumarColumnaFormato(*VfxLis, 10);
    const int fila = VfxLis->Rows();
    VfxLis->SetRows(fila + 1);
    VfxLis->SetTextMatrix(fila, 10, total);
    PintarFilaTotal(*VfxLis, fila);
}

void FrmAlmRe1::AgregarFilaTotalMeses() {
    std::vector<QString> totales;
    // Thirteen totals, columns 5 to 17, all read before the new row exists.
    for (int c = 5; c <= 17; ++c) totales.push_back(SumarColumnaFormato(*VfxLis, c));
    const int fila = VfxLis->Rows();
    VfxLis->SetRows(fila + 1);
    for (int c = 5; c <= 17; ++c) VfxLis->SetTextMatrix(fila, c, totales[static_cast<size_t>(c - 5)]);
    PintarFilaTotal(*VfxLis, fila);
}

// "Valorizado" and "Sin Cantidad (0)" act once until the next "&Nuevo"; the column chosen
// before comes back.
void FrmAlmRe1::OpcionUnaVez(const QString& opcion) {
    const bool valorizado = opcion == QStringLiteral("Valorizado");
    // A second use before the next "&Nuevo" does nothing.
    if (valorizado ? valorizado_ : sinCantidad_) return;
    if (valorizado) valorizado_ = true;
    else sinCantidad_ = true;
    if (indiceAnterior_ >= 0) {
        {
            // The previous column comes back with signals blocked; its boxes and CboBus are then
            // set up again by hand.
            const QSignalBlocker bloqueo(CboCol);
            CboCol->setCurrentIndex(indiceAnterior_);
        }
        Barra()->MostrarCajas();
        ColumnaElegida();
    }
    if (valorizado) {
        // The rows stay; the print takes the valued layout of the same search.
        filtroListado_.valorizado = true;
        definido_ = DefinirReporte(Clave(), filtroListado_);
        ConfigurarAnchosGrilla(*VfxLis, definido_.Anchos());
        consultaImpresion_ = ConsultaReporteDefinido(definido_, filtroListado_, true);
        AgregarFilaTotal();
    } else {
        // "Sin Cantidad (0)" searches again, so Filtro passes sinCantidad_ to the query.
        BuscarReporte();
    }
}

void FrmAlmRe1::ImprimirDefinido(PeticionReporte& p) {
    if (!fuenteImpresion_.isEmpty()) p.Valor(1) = fuenteImpresion_;
    p.Valor(2) = periodoImpresion_;
    const QString clave = Clave();
    const QString totalGrilla =
        VfxLis->Rows() > 1 && VfxLis->Cols() > 10 ? VfxLis->TextMatrix(VfxLis->Rows() - 1, 10) : QString();
    if (clave == QStringLiteral("AlmRepIni")) {
        // The report's date is also stored in the shared FechaInventarioInicial.
        FechaInventarioInicial = fechaReporte_;
        p.Valor(2) = totalGrilla;
    } else if (clave.startsWith(QStringLiteral("AlmRepPmo"))) {
        p.Valor(3) = totalGrilla;
    } else if (clave == QStringLiteral("AlmRepInv")) {
        p.Valor(1) = FechaATexto(fechaReporte_);
        if (valorizado_) p.Valor(2) = totalGrilla;
    } else if (clave == QStringLiteral("AlmRepVid")) {
        p.Valor(1) = FechaATexto(Hoy());
    }
    // The pink rows of incomplete data are uncoloured before the print.
    if (definido_.columnaCompleto >= 0) QuitarColoresGrilla(*VfxLis);
    p.clave = definido_.claveImpresion;
    p.plantilla = definido_.plantilla;
    p.filaInicial = definido_.filaInicial;
    p.proteger = definido_.proteger;
    // A report that prints its grid gets no statement, so the print takes the rows as shown.
    if (definido_.imprimeGrilla) {
        p.sql.clear();
        p.parametros.clear();
        return;
    }
    p.sql = consultaImpresion_.sql;
    p.parametros = consultaImpresion_.parametros;
    // A report whose variants differ in their columns heads each with its own.
    if (!VariantesReporte(clave).isEmpty()) p.titulosColumnas = definido_.TitulosImpresion();
    // The note gives the description's own first-load count.
    if (primeraCarga_)
        p.nota = QStringLiteral("Lista parcial: primeros %1 registros.").arg(definido_.primeraCarga);
}

} // namespace pluva
