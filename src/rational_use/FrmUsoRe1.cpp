/*
 * Runs one of several read-only usage reports, picked by the window key through BuscarVarianteUso;
 * nearly every step checks or reads that variant. Elegir asks for the financing source (lists skip
 * this) and forgets the chosen groups. ColumnasPreparadas fills the search-column combo, and
 * ColumnaElegida switches between the period boxes, the text box and a list loaded into CboBus.
 * PuedeBuscar stores a chosen group, Consultar builds the statement and remembers the headers, and
 * Listado adds totals or colours. AbrirDetalle and PrepararImpresion reuse what the last Consultar
 * stored.
 */
#include "rational_use/FrmUsoRe1.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

#include "core/combos.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "core/menus_emergentes.h"
#include "core/validadores.h"
#include "domain/combos_dominio.h"
#include "platform/grilla.h"
#include "platform/selector_fecha.h"
#include "reports/escritor.h"
#include "rational_use/detalles_uso.h"
#include "ui/busqueda.h"
#include "ui/controles.h"
#include "ui/fila_busqueda.h"
#include "ui/controles_fecha.h"
#include "ui/peticiones.h"

namespace pluva {

namespace {

// Background colour of the totals row that Totalizar adds.
constexpr ColorVB kAzulTotal = 0xC07000;

// Turns UTF-8 literals into QString; several column names compared below carry accents.
QString L(const char* s) { return QString::fromUtf8(s); }

// The widest grid of the variants, in twips: the window opens wide enough for any of them.
int AnchoMayor() {
    // A variant's grid width is the sum of its column widths. The maximum over all variants is
    // taken, so the window is wide enough whichever one the key picks.
    int mayor = 0;
    for (const VarianteUso& v : VariantesUso()) {
        int ancho = 0;
        for (int a : DisenoGrillaUso(v).anchos) ancho += a;
        mayor = std::max(mayor, ancho);
    }
    return mayor;
}

OpcionesConsulta Opciones(const QString& clave) {
    OpcionesConsulta o;
    o.grilla = "VfxRep";
    o.grupos = true;
    // An unknown key gets no title image.
    o.imagen = BuscarVarianteUso(clave) ? clave + QStringLiteral(".jpg") : QString();
    o.exportarConF5 = false;
    return o;
}

// The columns whose double click opens something, one per line ("" none).
QString DobleClicDeVariante(const VarianteUso* v) {
    if (!v) return QString();
    // "Cualquiera" lets a double click on any column of a detail row open its document. The
    // patients' crosstab opens only from its total and month columns.
    if (v->familia == FamiliaUso::Detalle) return QStringLiteral("Cualquiera");
    if (v->clave == QLatin1String("UsoRepGatPac")) return QStringLiteral("Total\nEne - Dic");
    return QString();
}

bool ListaDePersonas(const VarianteUso* v) {
    // Only lists of prescribers or dispensers get a legend and row colours (see Listado).
    return v && v->familia == FamiliaUso::Lista && (v->filas == FilasUso::Prescriptores || v->filas == FilasUso::Dispensadores);
}

} // namespace

FrmUsoRe1::FrmUsoRe1(const QString& clave, QWidget* padre) : VentanaConsulta(clave, "FrmUsoRe1", padre, Opciones(clave)) {
    // variante_ stays null for an unknown key, and the methods below then return early or return
    // nothing.
    variante_ = BuscarVarianteUso(clave);
    setWindowTitle(variante_ ? variante_->titulo : QStringLiteral("Uso Racional > Reportes"));
    DtpIni = CrearSelectorFecha(this, "DtpIni");
    DtpFin = CrearSelectorFecha(this, "DtpFin");
    VfxLis->SetResaltarSoloConFoco(true);
    LimpiarGrilla(*VfxLis, false);
    FijarAnchoDisenado(VfxLis, AnchoMayor());

    // The period boxes stand where the search box stands, before "?".
    AgregarABusqueda(DtpIni, 1);
    AgregarABusqueda(DtpFin, 1);
    OrdenarBotones({CmdImprimir, CmdNuevo, CmdCancelar});
    EncadenarTabulacion({CmdNuevo, CboCol, TxtBus, TxtBu1, TxtBu2, TxtBu3, CboBus, VfxLis, CmdImprimir, CmdCancelar});

    // The search bar asks these callbacks how to show a column: three boxes, or a list in CboBus.
    Barra()->tresCajas = [](const QString& c) { return CajasDeColumnaUso(c) == CajasUso::Tres; };
    Barra()->usaGrupos = [](const QString& c) { return CajasDeColumnaUso(c) == CajasUso::Lista; };
    Barra()->alElegirColumna = [this](int) { ColumnaElegida(); };

    // Enter in the period boxes triggers the search through Fecha_Enter.
    ConectarTeclasPeriodo(DtpIni, DtpFin, CboCol, [this] { Fecha_Enter(); });
    AgregarCampos({}, {DtpIni, DtpFin});
    // The period boxes show only while a period column is chosen (see ColumnaElegida).
    DtpIni->hide();
    DtpFin->hide();
    Iniciar();
    CmdNuevo->setFocus();
}

// The prescribers' and dispensers' lists tell their row colours in the grid menu; the
// detail and the patients' crosstab tell which columns a double click opens.
QString FrmUsoRe1::LeyendaGrilla() const {
    return ListaDePersonas(variante_) ? L("Blanco: (Datos Completos)\nRosado: (Datos Incompletos)") : QString();
}

QString FrmUsoRe1::ColumnasDobleClic() const { return DobleClicDeVariante(variante_); }

int FrmUsoRe1::ElegirFuente() {
    const std::vector<int>& fuentes = variante_->fuentes;
    const int n = static_cast<int>(fuentes.size());
    // The menu is placed over CmdNuevo with room for n items. Only items whose number is among the
    // variant's sources stay visible, so sources {1, 3} leave MnuFueFu1 and MnuFueFu3.
    const auto e = ElegirEnMenu(PropietarioMenu::Variable, QStringLiteral("MnuFue"), PosicionMenuSobre(CmdNuevo, n),
                                [&fuentes](QMenu& m) {
                                    for (int i = 1; i <= 4; ++i)
                                        if (auto* a = m.findChild<QAction*>(QStringLiteral("MnuFueFu%1").arg(i)))
                                            a->setVisible(std::find(fuentes.begin(), fuentes.end(), i) != fuentes.end());
                                });
    const int elegida = e ? e->numero : 0;
    // A cancelled menu, or a number outside the variant's sources, gives 0, which Elegir treats as
    // a refusal. This method dereferences variante_ and is called only after Elegir has checked
    // it.
    return std::find(fuentes.begin(), fuentes.end(), elegida) != fuentes.end() ? elegida : 0;
}

bool FrmUsoRe1::Elegir(Conexion& db) {
    if (!variante_) return false;
    // Lists never reach this branch and never set fuente_, so it stays 0 for them and Consultar
    // leaves the source header empty.
    if (variante_->familia != FamiliaUso::Lista) {
        const int fuente = ElegirFuente();
        if (fuente == 0) return false;
        fuente_ = fuente;
        setWindowTitle(TituloConFuente(*variante_, fuente_));
    }
    // Groups chosen in an earlier run are dropped so they are not joined into the new statement.
    clasificacionPac_ = clasificacion_ = 0;
    textoPac_.clear();
    textoClasificacion_.clear();
    if (variante_->familia == FamiliaUso::Detalle) {
        // Detail reports start on the period of the current management's movements.
        const auto [desde, hasta] = PeriodoMovimientosGestion(db, GestionActual);
        DtpIni->FijarFecha(desde);
        DtpFin->FijarFecha(hasta);
    }
    return true;
}

QStringList FrmUsoRe1::ColumnasBusqueda() const {
    return variante_ ? ColumnasBusquedaUso(*variante_, fuente_) : QStringList();
}

int FrmUsoRe1::ColumnaInicial() const {
    return variante_ ? ColumnaInicialUso(*variante_, ColumnaBusquedaDiagnosticos) : 0;
}

void FrmUsoRe1::ColumnasPreparadas() {
    const QStringList columnas = ColumnasBusqueda();
    // The missing columns are added with item data counting from 1. Signals are blocked so
    // ColumnaElegida does not run once per item. For example, a combo holding 10 of 14 columns
    // gets items 11 to 14.
    if (CboCol->count() < columnas.size()) {
        // The supplies' list is longer than the combo loader takes: the rest one by one.
        const QSignalBlocker bloqueo(CboCol);
        for (qsizetype i = CboCol->count(); i < columnas.size(); ++i) CboCol->addItem(columnas[i], static_cast<int>(i + 1));
        CboCol->setCurrentIndex(ColumnaInicial());
        Barra()->MostrarCajas();
    }
    // Runs once in either case, so the boxes and CboBus match whichever column ends up selected.
    ColumnaElegida();
}

void FrmUsoRe1::ConfigurarGrilla() {
    if (!variante_) return;
    const DisenoUso d = DisenoGrillaUso(*variante_);
    ConfigurarEncabezadoGrilla(*VfxLis, d.columnas, d.titulos);
    ConfigurarAnchosGrilla(*VfxLis, d.columnas, d.anchos);
}

ListadoConsulta FrmUsoRe1::Consultar(Conexion& db, const BusquedaLista* b) {
    (void)db;
    ListadoConsulta l;
    if (!variante_) return l;
    const DisenoUso d = DisenoGrillaUso(*variante_);
    CriterioUso c;
    c.fuente = fuente_;
    c.desde = DtpIni->Fecha();
    c.hasta = DtpFin->Fecha();
    // A null search means the first load. That picks the first-load empty message here and, in
    // PrepararImpresion, the limit note.
    c.buscar = b != nullptr;
    if (b) TomarBusqueda(c, *b);
    const bool lista = CajasDeColumnaUso(c.columna) == CajasUso::Lista;
    // The value is the chosen entry's item data. It is 0 when the column is not a list or nothing
    // is chosen.
    c.valor = lista && CboBus->currentIndex() >= 0 ? CboBus->itemData(CboBus->currentIndex()).toInt() : 0;
    c.clasificacionPac = clasificacionPac_;
    c.clasificacion = clasificacion_;
    l.sentencia = ConsultaUso(*variante_, c);
    l.columnas = d.columnas;
    l.mensajeVacio = c.buscar ? d.vacioBusqueda : d.vacioPrimera;
    l.mensajeSinResultado = l.mensajeVacio;
    l.confirmar = true;

    // What the rows are listed under: the printout's header and the drill-down.
    primeraCarga_ = !c.buscar;
    // The chosen group's text heads the printout only when the search column is a classification.
    encabezadoClasificacion_ = c.buscar && TipoClasificacionColumna(c.columna) != 0 ? CboBus->currentText() : QString();
    // The programme id is kept only for a "Programa de Salud" search under source 2. It adds the
    // programme's name to the source header (source 2 with programme "X" gives NombreFuente2 + "
    // (X)") and goes with the crosstab's drill-down.
    programaListado_ = c.buscar && c.columna == L("Programa de Salud") && fuente_ == 2 ? c.valor : 0;
    switch (fuente_) {
    case 1: encabezadoFuente_ = NombreFuente1; break;
    case 2:
        encabezadoFuente_ = NombreFuente2;
        if (programaListado_ > 0) encabezadoFuente_ += QStringLiteral(" (") + CboBus->currentText() + QStringLiteral(")");
        break;
    case 3: encabezadoFuente_ = NombreFuente3; break;
    case 4: encabezadoFuente_ = QStringLiteral("TODAS"); break;
    default: encabezadoFuente_.clear(); break;
    }
    return l;
}

void FrmUsoRe1::Listado(Conexion& db, bool busqueda) {
    (void)db;
    (void)busqueda;
    // Only the attention and cost crosstabs get a totals row.
    if (variante_->familia == FamiliaUso::Atenciones || variante_->familia == FamiliaUso::Costos) Totalizar();
    // Prescriber and dispenser rows are coloured by ColorearFilasCeroRosado on column 8; the
    // colours are the ones LeyendaGrilla explains.
    if (ListaDePersonas(variante_)) ColorearFilasCeroRosado(*VfxLis, 8);
}

void FrmUsoRe1::Totalizar() {
    const bool costos = variante_->familia == FamiliaUso::Costos;
    VfxLis->AddItem();
    const int ultima = VfxLis->Rows() - 1;
    // Columns 5 to 17 are the year's total and the twelve months, 13 in all. Costs are summed
    // keeping their number format; the other counts are summed plainly.
    for (int c = 5; c <= 17; ++c)
        VfxLis->SetTextMatrix(ultima, c, costos ? SumarColumnaFormato(*VfxLis, c) : SumarColumna(*VfxLis, c));
    ColorearTextoFila(*VfxLis, ultima, ColorBlanco);
    ColorearFila(*VfxLis, ultima, kAzulTotal, true);
}

void FrmUsoRe1::ColumnaElegida() {
    const QString columna = CboCol->currentText();
    const bool periodo = CajasDeColumnaUso(columna) == CajasUso::Periodo;
    DtpIni->setVisible(periodo);
    DtpFin->setVisible(periodo);
    // TxtBus is only hidden here; this method never shows it again.
    if (periodo) TxtBus->hide();
    if (CajasDeColumnaUso(columna) != CajasUso::Lista) return;
    std::vector<OpcionCombo> opciones;
    // Attention kinds are fixed ids 1 to 4 and need no database.
    if (columna == L("Tipo de Atención")) {
        opciones = {{1, QStringLiteral("AMBULATORIO")}, {2, L("INTERNACIÓN")}, {3, QStringLiteral("ODONTOLOGIA")},
                    {4, QStringLiteral("ESPECIALIDAD")}};
    } else if (columna == L("Clasificaciones (Pac) y (Sum)")) {
        // The combined column offers a single entry, id 1, joining the last patients' group and
        // the last own group.
        opciones = {{1, textoPac_ + QStringLiteral(" / ") + textoClasificacion_}};
    } else if (!Datos().Ejecutar([&](Conexion& db) {
                   opciones = columna == L("Programa de Salud")
                                  ? OpcionesProgramas(db)
                                  : OpcionesClasificaciones(db, TipoClasificacionColumna(columna));
               })) {
        return;
    }
    const QSignalBlocker bloqueo(CboBus);
    CargarCombo(CboBus, opciones);
    // No entry is selected after loading, so PuedeBuscar refuses until the user picks one.
    CboBus->setCurrentIndex(-1);
}

bool FrmUsoRe1::PuedeBuscar() {
    if (!variante_) return false;
    const QString columna = CboCol->currentText();
    // Columns that are not lists can be searched at once.
    if (CajasDeColumnaUso(columna) != CajasUso::Lista) return true;
    // A column whose value is chosen from the list waits until one is chosen.
    const int i = CboBus->currentIndex();
    if (i < 0) return false;
    const int id = CboBus->itemData(i).toInt();
    const int tipo = TipoClasificacionColumna(columna);
    // A list that is not a classification (kind 0) needs no id check and stores nothing.
    if (tipo == 0) return true;
    if (id == 0) return false;  // the separator: nothing at all
    // Kind 4 fills the patients' group and any other kind fills the column's own, so both can be
    // joined at once. Their texts also make up the combined column's entry.
    if (tipo == 4) {
        clasificacionPac_ = id;
        textoPac_ = CboBus->itemText(i);
    } else {
        clasificacion_ = id;
        textoClasificacion_ = CboBus->itemText(i);
    }
    return true;
}

void FrmUsoRe1::Fecha_Enter() {
    // Enter searches only while the list is active and ValidarPeriodo returns false for the two
    // dates.
    if (Estado() != EstadoLista::Activa || ValidarPeriodo(DtpIni, DtpFin)) return;
    Buscar();
}

void FrmUsoRe1::AbrirDetalle(int fila, int columna) {
    if (!variante_ || VfxLis->Rows() < 2) return;
    if (variante_->familia == FamiliaUso::Detalle) {
        // The output document's number is in column 9 for supply rows and in column 8 for the
        // other detail rows.
        const int col = variante_->filas == FilasUso::Suministros ? 9 : 8;
        AbrirDocumentoSalida(this, VfxLis->TextMatrix(fila, col).toInt());
        return;
    }
    // Apart from the detail, only the patients' crosstab drills down, and never from its last row,
    // which holds the totals.
    if (variante_->clave != QLatin1String("UsoRepGatPac") || fila == VfxLis->Rows() - 1) return;
    bool numero = false;
    VfxLis->TextMatrix(fila, columna).toDouble(&numero);
    // Text cells and the columns before 5 open nothing.
    if (!numero || columna < 5) return;
    // Column 5 is the year's total (month 0: the whole year), 6 … 17 the months.
    PeticionDetalle p;
    p.lista = QStringLiteral("ListaAtencionesPorPacienteMes");
    p.ids = {VfxLis->TextMatrix(fila, 0).toInt()};
    p.codigo = VfxLis->TextMatrix(fila, 4);
    p.nombre = VfxLis->TextMatrix(fila, 1) + QLatin1Char(' ') + VfxLis->TextMatrix(fila, 2);
    // Column 6 gives month 1, column 17 month 12, and column 5 month 0.
    p.mes = columna - 5;
    p.fuente = fuente_;
    // Comes from the last Consultar, so the drill-down keeps the programme of the rows on screen.
    p.programa = programaListado_;
    AbrirDetalleLista(QStringLiteral("OtrLisDoc"), this, p);
}

bool FrmUsoRe1::PrepararImpresion(PeticionReporte& peticion) {
    if (!variante_) return false;
    peticion.Valor(0) = encabezadoClasificacion_;
    // Lists have no source, so only the other families print the source header.
    if (variante_->familia != FamiliaUso::Lista) peticion.Valor(1) = encabezadoFuente_;
    peticion.plantilla = PlantillaUso(*variante_);
    peticion.filaInicial = 10;
    peticion.clave = variante_->claveReporte;
    // The detail and crosstab keys print statements of several shapes: titled by the grid.
    if (variante_->familia != FamiliaUso::Lista) ColumnasImpresionUso(*variante_, peticion.titulosColumnas, peticion.ocultas);
    // A first load cut at its limit says so under the header.
    if (primeraCarga_ && PrimeraCargaLimitada(*variante_) && VfxLis->Rows() - 1 >= kPrimeraCargaUso)
        peticion.nota = QStringLiteral("Lista parcial: primeros %1 registros.").arg(kPrimeraCargaUso);
    return true;
}

void FrmUsoRe1::Vaciar() {
    VentanaConsulta::Vaciar();
    // After the base empties the grid, the period boxes are hidden until a period column is chosen
    // again.
    DtpIni->hide();
    DtpFin->hide();
}

} // namespace pluva
