#include "storage/FrmAlmRe1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ayudas.h"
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
#include "platform/reloj.h"
#include "platform/selector_fecha.h"
#include "reports/escritor.h"
#include "storage/detalle_reportes.h"
#include "storage/reportes_almacen.h"
#include "ui/busqueda.h"
#include "ui/cajas.h"
#include "ui/controles.h"

namespace pluva {

namespace {

const QString kFuente = QStringLiteral("F. / Reposición");
const QString kPrograma = QStringLiteral("Programa de Salud");
const QString kClasificacion = QStringLiteral("Clasificaciones (Sum)");

// Widths of the two grids (twips); the window opens at the widest.
const std::vector<int> kAnchosSdo{0, 900, 6000, 3500, 3350, 1000, 0};
const std::vector<int> kAnchosDis{0, 900, 4100, 2500, 2500, 1000, 1000, 800, 800, 1150};
const std::vector<int> kAnchosLot{0,   1000, 1200, 1000, 750, 320, 320, 1350, 900, 1800, 1480,
                                  1400, 750, 850,  850,  850, 850, 0,   0,    0,   0};

} // namespace

QString FrmAlmRe1::TituloClave(const QString& clave) {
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
    return titulos.value(clave);
}

FrmAlmRe1::FrmAlmRe1(const QString& clave, QWidget* padre) : VentanaLista(clave, "FrmAlmRe1", padre) {
    const QString titulo = TituloClave(clave);
    setWindowTitle(titulo.isEmpty() ? QStringLiteral("Almacenamiento > Reportes")
                                    : QStringLiteral("Almacenamiento > Reportes > ") + titulo);
    PicTit = CrearImagenTitulo(this, titulo.isEmpty() ? QString() : clave + QStringLiteral(".jpg"));
    CboCol = CrearCombo(this, "CboCol");
    CboCol->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    TxtBus = CrearTexto(this, "TxtBus", 100);
    TxtBu1 = CrearTexto(this, "TxtBu1", 100);
    TxtBu2 = CrearTexto(this, "TxtBu2", 100);
    TxtBu3 = CrearTexto(this, "TxtBu3", 100);
    CboBus = CrearCombo(this, "CboBus");
    DtpIni = new SelectorFecha(this);
    DtpIni->setObjectName(QStringLiteral("DtpIni"));
    DtpFin = new SelectorFecha(this);
    DtpFin->setObjectName(QStringLiteral("DtpFin"));
    CmdBuscar = CrearBoton(this, "CmdBuscar", QStringLiteral("?"));
    CmdBuscar->setFixedWidth(28);
    ChkBus = CrearCasilla(this, "ChkBus", QStringLiteral("Búsqueda Automática (F2)"));
    VfxRep = CrearGrilla(this, "VfxRep");
    CrearBotones(QStringLiteral("NU4"), QStringLiteral("IM1"), QStringLiteral("CA1"));
    InstalarAyuda(CmdBuscar, QStringLiteral("BUS"));

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(PicTit);
    auto* busqueda = new QHBoxLayout;
    busqueda->addWidget(Etiqueta(this, "Buscar:"));
    busqueda->addWidget(CboCol);
    busqueda->addWidget(TxtBus, 3);
    for (QLineEdit* t : {TxtBu1, TxtBu2, TxtBu3}) busqueda->addWidget(t, 1);
    busqueda->addWidget(CboBus, 3);
    // The pickers as wide as a date; the row's room left to the right of them.
    for (SelectorFecha* d : {DtpIni, DtpFin}) d->setMaximumWidth(130);
    busqueda->addWidget(DtpIni);
    busqueda->addWidget(DtpFin);
    busqueda->addWidget(CmdBuscar);
    busqueda->addWidget(ChkBus);
    raiz->addLayout(busqueda);
    raiz->addWidget(VfxRep, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    for (QPushButton* b : {CmdImprimir, CmdNuevo, CmdCancelar}) botones->addWidget(b);
    raiz->addLayout(botones);

    barra_ = new BarraBusqueda(this, {CboCol, TxtBus, TxtBu1, TxtBu2, TxtBu3, CboBus, CmdBuscar, ChkBus, VfxRep});
    barra_->enterSoloTecleado = true;
    barra_->tresCajas = [](const QString& c) { return ReporteAlmacenTresCajas(c); };
    barra_->usaGrupos = [](const QString& c) { return ReporteAlmacenUsaCboBus(c); };
    barra_->buscar = [this] { Buscar(); };
    barra_->alElegirColumna = [this](int) { ColumnaElegida(); };
    connect(VfxRep, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) {
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && FilaSeleccionada(*VfxRep)) {
            VfxRep->ConsumirTecla();
            if (CmdImprimir->isEnabled()) CmdImprimir->setFocus();
        }
    });
    connect(VfxRep, &QTableWidget::cellDoubleClicked, this, [this](int fila, int columna) { DobleClic(fila, columna); });
    VfxRep->SetResaltarSoloConFoco(true);
    ConectarGrillaVentana(this, *VfxRep, false, [this] { return Leyenda(); });

    FijarCampos({CboCol, TxtBus, TxtBu1, TxtBu2, TxtBu3, CboBus},
                {CboCol, CboBus, TxtBus, TxtBu1, TxtBu2, TxtBu3, DtpIni, DtpFin, ChkBus});
    AgregarGrilla(VfxRep);
    for (QWidget* w : std::initializer_list<QWidget*>{TxtBu1, TxtBu2, TxtBu3, CboBus, DtpIni, DtpFin}) w->hide();
    if (Saldos()) FijarAnchoDisenado(VfxRep, kAnchosSdo);
    if (Lotes()) FijarAnchoDisenado(VfxRep, kAnchosLot);
    if (Disponibilidad()) FijarAnchoDisenado(VfxRep, kAnchosDis);
    if (Definido()) {
        FiltroReporteAlmacen f;
        const QStringList variantes = VariantesReporte(clave);
        if (!variantes.isEmpty()) f.variante = variantes.front();
        FijarAnchoDisenado(VfxRep, DefinirReporte(clave, f).Anchos());
    }
    // Enter in a date picker searches with a valid period; Backspace goes back.
    for (SelectorFecha* d : {DtpIni, DtpFin})
        InstalarTeclas(d, [this, d](int& tecla) {
            if (tecla == 13) {
                tecla = 0;
                if (ValidarPeriodo(DtpIni, DtpFin)) Buscar();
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

void FrmAlmRe1::EstadoFijado(EstadoLista estado) {
    if (estado == EstadoLista::Activa) CargarPreferenciaBusqueda(ChkBus, CmdBuscar);
    else CmdBuscar->setEnabled(false);
}

bool FrmAlmRe1::Cargar(Conexion& db) {
    if (Definido()) return CargarDefinido(db);
    if (!Saldos() && !Lotes() && !Disponibilidad()) return false;
    barra_->Vaciar();
    if (Saldos()) barra_->Preparar(ColumnasReporteSaldos(), 1);
    else if (Disponibilidad()) barra_->Preparar(ColumnasReporteDisponibilidad(), 1);
    else barra_->Preparar(ColumnasReporteLotes(), 0);
    barra_->MostrarCajas();
    ColumnaElegida();
    LimpiarGrilla(*VfxRep, true);
    GenerarReporte(db, false);
    return true;
}

void FrmAlmRe1::Vaciar() {
    barra_->Vaciar();
    consulta_ = {};
    consultaImpresion_ = {};
    primeraCarga_ = saldoFuente_ = false;
    clasificacionListada_.clear();
    fuenteListada_.clear();
    fuenteImpresion_.clear();
    periodoImpresion_.clear();
    indiceAnterior_ = -1;
    LimpiarGrilla(*VfxRep, false);
    for (QWidget* w : std::initializer_list<QWidget*>{DtpIni, DtpFin}) w->hide();
}

void FrmAlmRe1::ColumnaElegida() {
    const QString columna = CboCol->currentText();
    if (columna == QStringLiteral("Valorizado") || columna == QStringLiteral("Sin Cantidad (0)")) {
        OpcionUnaVez(columna);
        return;
    }
    indiceAnterior_ = CboCol->currentIndex();
    DtpIni->hide();
    DtpFin->hide();
    if (columna == QStringLiteral("Periodo") || columna == QStringLiteral("Fecha de Inventario")) {
        TxtBus->hide();
        DtpIni->show();
        DtpFin->show();
        DtpFin->setEnabled(columna == QStringLiteral("Periodo"));
        return;
    }
    if (!ReporteAlmacenUsaCboBus(columna)) return;
    std::vector<OpcionCombo> opciones;
    if (!Datos().Ejecutar([&](Conexion& db) {
            if (columna == kFuente) opciones = OpcionesFuentes(db);
            else if (columna == kPrograma) opciones = OpcionesProgramas(db);
            else if (columna == kClasificacion) opciones = OpcionesClasificaciones(db, 1);
            else if (columna == QStringLiteral("Ajustes Positivos")) opciones = OpcionesTiposAjustePositivo(db);
            else opciones = OpcionesTiposAjusteNegativo(db);
        }))
        return;
    const QSignalBlocker bloqueo(CboBus);
    CargarCombo(CboBus, opciones);
    CboBus->setCurrentIndex(-1);
}

void FrmAlmRe1::ConfigurarGrillaSdo() {
    ConfigurarEncabezadoGrilla(*VfxRep, {QStringLiteral("SelId"), QStringLiteral("Código"), QStringLiteral("Suministro"),
                                         QStringLiteral("Forma F./Presentación"),
                                         QStringLiteral("Concentración/Unidad de M."), QStringLiteral("Saldo"),
                                         QStringLiteral("S.Min.")});
    ConfigurarAnchosGrilla(*VfxRep, kAnchosSdo);
}

void FrmAlmRe1::ConfigurarGrillaDis() {
    ConfigurarEncabezadoGrilla(*VfxRep, {QStringLiteral("SelId"), QStringLiteral("Código"), QStringLiteral("Suministro"),
                                         QStringLiteral("Forma F./Presentación"), QStringLiteral("Con./Unid."),
                                         QStringLiteral("Saldo"), QStringLiteral("Co./Pro."), QStringLiteral("Ca./Mín."),
                                         QStringLiteral("Ca./Máx."), QStringLiteral("(%) Abas.")});
    ConfigurarAnchosGrilla(*VfxRep, kAnchosDis);
}

void FrmAlmRe1::CalcularDisponibilidadGrilla(Conexion& db) {
    const QHash<int, int> promedios = ConsumosPromedio(db);
    const double minimo = Val(MesesMinimo), maximo = Val(MesesMaximo);
    for (int fila = 1; fila < VfxRep->Rows(); ++fila) {
        const int selId = static_cast<int>(Val(VfxRep->TextMatrix(fila, 0)));
        const pluva::Disponibilidad d =
            CalcularDisponibilidad(Val(VfxRep->TextMatrix(fila, 5)), promedios.value(selId, 0), minimo, maximo);
        VfxRep->SetTextMatrix(fila, 6, d.promedio);
        VfxRep->SetTextMatrix(fila, 7, d.minimo);
        VfxRep->SetTextMatrix(fila, 8, d.maximo);
        VfxRep->SetTextMatrix(fila, 9, d.estado);
        if (d.color >= 0) ColorearFila(*VfxRep, fila, d.color, false);
    }
}

void FrmAlmRe1::ConfigurarGrillaLot() {
    ConfigurarEncabezadoGrilla(
        *VfxRep, {QStringLiteral("LotId"), QStringLiteral("Fecha"), QStringLiteral("Nº de Lote"), QStringLiteral("Fecha Vto."),
                  QStringLiteral("C./Unit."), QStringLiteral("G"), QStringLiteral("N"), QStringLiteral(" Recib./Exped."),
                  QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Forma F./Pres."),
                  QStringLiteral("Con./Unid."), QStringLiteral("C./Val."), QStringLiteral("Entradas"),
                  QStringLiteral("Salidas"), QStringLiteral("Ajuste (+)"), QStringLiteral("Ajuste (-)"),
                  QStringLiteral("EntId"), QStringLiteral("SalId"), QStringLiteral("PosId"), QStringLiteral("NegId")});
    ConfigurarAnchosGrilla(*VfxRep, kAnchosLot);
}

void FrmAlmRe1::GenerarReporte(Conexion& db, bool busqueda) {
    FiltroReporteAlmacen f;
    const BusquedaLista c = barra_->Criterio();
    f.busqueda = busqueda;
    f.columna = c.columna;
    f.texto = c.texto;
    f.texto1 = c.texto1;
    f.texto2 = c.texto2;
    f.texto3 = c.texto3;
    f.automatica = c.automatica;
    const bool clasificacion = busqueda && c.columna == kClasificacion && CboBus->currentIndex() >= 0;
    f.grupo = clasificacion ? DatoSeleccionado(CboBus) : 0;
    clasificacionListada_ = f.grupo > 0 ? CboBus->currentText() : QString();
    fuenteListada_.clear();
    saldoFuente_ = false;
    primeraCarga_ = Lotes() && !busqueda;
    if (Saldos()) {
        ConfigurarGrillaSdo();
        consulta_ = ConsultaReporteSaldos(f);
        consultaImpresion_ = ConsultaImpresionSaldos(f);
        CargarGrilla(*VfxRep, db, consulta_.sql, consulta_.parametros, 7,
                     busqueda ? QStringLiteral("No hay saldos con esa búsqueda.") : QStringLiteral("No hay saldos registrados."),
                     true);
        ColorearSaldos();
    } else if (Disponibilidad()) {
        ConfigurarGrillaDis();
        consulta_ = ConsultaReporteDisponibilidad(f);
        consultaImpresion_ = consulta_;
        CargarGrilla(*VfxRep, db, consulta_.sql, consulta_.parametros, 6,
                     busqueda ? QStringLiteral("No hay saldos con esa búsqueda.") : QStringLiteral("No hay saldos registrados."),
                     true);
        CalcularDisponibilidadGrilla(db);
    } else {
        ConfigurarGrillaLot();
        consulta_ = ConsultaReporteLotes(f);
        consultaImpresion_ = ConsultaImpresionLotes(f);
        CargarGrilla(*VfxRep, db, consulta_.sql, consulta_.parametros, 21,
                     busqueda ? QStringLiteral("No hay lotes con esa búsqueda.") : QStringLiteral("No hay lotes registrados."),
                     true);
    }
}

void FrmAlmRe1::ColorearSaldos() {
    for (int fila = 1; fila < VfxRep->Rows(); ++fila) {
        const ColorVB color = ColorSaldoReporte(Val(VfxRep->TextMatrix(fila, 5)), Val(VfxRep->TextMatrix(fila, 6)));
        ColorearFila(*VfxRep, fila, color < 0 ? ColorVB{0} : color, false);
    }
}

void FrmAlmRe1::CargarSaldosFuente(Conexion& db, int finId, int prgId) {
    QuitarColoresGrilla(*VfxRep);
    for (int fila = 1; fila < VfxRep->Rows(); ++fila) {
        const int selId = static_cast<int>(Val(VfxRep->TextMatrix(fila, 0)));
        VfxRep->SetTextMatrix(fila, 5, QString::number(CalcularSaldoFuente(db, selId, finId, prgId)));
    }
    ColorearSaldos();
    saldoFuente_ = true;
    fuenteListada_ = CboBus->currentText();
}

void FrmAlmRe1::Buscar() {
    if (Estado() != EstadoLista::Activa) return;
    const QString columna = CboCol->currentText();
    // A search that needs a CboBus item waits until one is chosen; the separator is none.
    if (ReporteAlmacenUsaCboBus(columna)) {
        if (CboBus->currentIndex() < 0) return;
        if (columna == kClasificacion && DatoSeleccionado(CboBus) == 0) return;
    }
    Datos().Ejecutar([&](Conexion& db) {
        if (Saldos() && (columna == kFuente || columna == kPrograma)) {
            if (VfxRep->Rows() < 2) return;
            if (columna == kFuente) CargarSaldosFuente(db, DatoSeleccionado(CboBus), 0);
            else CargarSaldosFuente(db, 2, DatoSeleccionado(CboBus));
            return;
        }
        if (Definido()) GenerarDefinido(db, true);
        else GenerarReporte(db, true);
    });
}

void FrmAlmRe1::Imprimir(Conexion& db) {
    (void)db;
    ParametrosReporte[0] = clasificacionListada_;
    if (Definido()) {
        ImprimirDefinido();
        return;
    }
    if (Disponibilidad()) {
        ParametrosReporte[1] = FechaATexto(Hoy());
        ExportarReporteGrilla(*VfxRep, QStringLiteral("\\Reportes\\AlmRepDis.kvx"), 10, true, QStringLiteral("AlmRepDis"),
                              false);
        return;
    }
    if (Saldos()) {
        if (saldoFuente_) {
            ParametrosReporte[4] = fuenteListada_;
            ExportarReporteGrilla(*VfxRep, QStringLiteral("\\Reportes\\AlmRepSdo.kvx"), 10, true, QStringLiteral("AlmRepSdo"),
                                  false);
            return;
        }
        ParametrosReporte[4] = QStringLiteral("TODAS");
    }
    PeticionReporte p;
    p.sql = consultaImpresion_.sql;
    p.parametros = consultaImpresion_.parametros;
    p.clave = Saldos() ? QStringLiteral("AlmRepSdo") : QStringLiteral("AlmRepLot");
    p.plantilla = QStringLiteral("\\Reportes\\") + p.clave + QStringLiteral(".kvx");
    p.filaInicial = Saldos() ? 10 : 9;
    if (primeraCarga_) p.nota = QStringLiteral("Lista parcial: primeros %1 registros.").arg(kPrimeraCargaLotes);
    ExportarReporteConsulta(p);
}

void FrmAlmRe1::DobleClic(int fila, int columna) {
    if (Estado() != EstadoLista::Activa || fila < 1) return;
    QStringList celdas;
    for (int c = 0; c < VfxRep->Cols(); ++c) celdas << VfxRep->TextMatrix(fila, c);
    const DetalleReporte d = DetalleFilaReporte(Clave(), variante_, celdas, columna);
    if (!d.clave.isEmpty()) AbrirDetalleReporte(d, this);
}

QString FrmAlmRe1::Leyenda() const {
    if (Clave() == QStringLiteral("AlmRepIni") || Clave() == QStringLiteral("AlmRepInv"))
        return QStringLiteral("Blanco: (Vencimiento Mayor a 1 Año)\nVerde: (Vencimiento de 7 a 12 Meses)\n"
                              "Amarillo: (Vencimiento de 4 a 6 Meses)\nNaranja: (Vencimiento de 1 a 3 Meses)\n"
                              "Rojo: (Vencido)");
    if (Clave() == QStringLiteral("AlmRepVid"))
        return QStringLiteral("Blanco: (Adecuado)\nAmarillo: (Hasta 20% de Pérdida)\nNaranja: (De 21% a 50% Pérdida)\n"
                              "Rojo: (Más del 50% de Pérdida)");
    if (definido_.columnaCompleto >= 0 && variante_ == QStringLiteral("Lista"))
        return QStringLiteral("Blanco: (Datos Completos)\nRosado: (Datos Incompletos)");
    if (Saldos()) return QStringLiteral("Rojo: (Saldo Cero)\nNaranja: (Saldo Mínimo)");
    if (Disponibilidad())
        return QStringLiteral("Blanco: (Adecuado)\nAmarillo: (Sobreabastecido)\nNaranja: (Desabastecido)\n"
                              "Rojo: (Sin Saldo/Sin Consumo)");
    return {};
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
        const int numero = i + 1 == nombres.size() ? 4 : static_cast<int>(i) + 1;
        QAction* a = menu.addAction(nombres[i]);
        a->setObjectName(QStringLiteral("MnuFueFu%1").arg(numero));
        QObject::connect(a, &QAction::triggered, &menu, [numero, &elegida] { elegida = numero; });
    }
    EjecutarMenu(menu, PosicionMenuSobre(ancla, static_cast<int>(nombres.size())));
    return elegida;
}
} // namespace

bool FrmAlmRe1::Definido() const { return ReporteDefinidoClave(Clave()); }

// "&Nuevo" of a key with several reports: the source or the variant, and the caption.
bool FrmAlmRe1::Elegir(Conexion& db) {
    const QString eleccion = EleccionReporte(Clave());
    if (eleccion.isEmpty()) return true;
    const QString base = QStringLiteral("Almacenamiento > Reportes > ") + TituloClave(Clave());
    if (eleccion == QStringLiteral("Gmo") || eleccion == QStringLiteral("Gco") || eleccion == QStringLiteral("Pmo")) {
        const int fuente = ElegirFuente(CmdNuevo, db);
        if (fuente < 1 || fuente > 4) return false;
        fuente_ = fuente;
        const QString nombres[] = {NombreFuente1, NombreFuente2, NombreFuente3, QStringLiteral("TODAS")};
        setWindowTitle(base + QStringLiteral(" (") + nombres[fuente - 1] + QStringLiteral(")"));
        return true;
    }
    const QString menu = eleccion == QStringLiteral("Cos") ? QStringLiteral("MnuCos") : QStringLiteral("Mnu") + eleccion;
    const QStringList variantes = VariantesReporte(Clave());
    MostrarMenuEmergente(PropietarioMenu::Fijo, menu, PosicionMenuSobre(CmdNuevo, static_cast<int>(variantes.size())));
    const QString variante = AccionMenu;
    if (!variantes.contains(variante)) return false;
    variante_ = variante;
    setWindowTitle(base + QStringLiteral(" (") +
                   (eleccion == QStringLiteral("Cos") ? variante : EtiquetaVariante(variante)) + QStringLiteral(")"));
    return true;
}

bool FrmAlmRe1::CargarDefinido(Conexion& db) {
    if (!Elegir(db)) return false;
    valorizado_ = sinCantidad_ = false;
    DtpFin->setEnabled(true);
    const QString clave = Clave();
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
    definido_ = DefinirReporte(clave, Filtro(false));
    if (!definido_.valido) return false;
    barra_->Vaciar();
    barra_->Preparar(definido_.opciones, definido_.opcionInicial);
    barra_->MostrarCajas();
    ColumnaElegida();
    LimpiarGrilla(*VfxRep, true);
    GenerarDefinido(db, false);
    return true;
}

FiltroReporteAlmacen FrmAlmRe1::Filtro(bool busqueda) const {
    FiltroReporteAlmacen f;
    const BusquedaLista c = barra_->Criterio();
    f.busqueda = busqueda;
    f.columna = c.columna;
    f.texto = c.texto;
    f.texto1 = c.texto1;
    f.texto2 = c.texto2;
    f.texto3 = c.texto3;
    f.automatica = c.automatica;
    if (busqueda && ReporteAlmacenUsaCboBus(c.columna) && CboBus->currentIndex() >= 0) {
        if (c.columna == kClasificacion) f.grupo = DatoSeleccionado(CboBus);
        else f.dato = DatoSeleccionado(CboBus);
    }
    f.fuente = fuente_ == 0 ? 4 : fuente_;
    f.variante = variante_;
    f.anio = GestionActual;
    f.valorizado = valorizado_;
    f.sinCantidad = sinCantidad_;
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

void FrmAlmRe1::GenerarDefinido(Conexion& db, bool busqueda) {
    const FiltroReporteAlmacen f = Filtro(busqueda);
    filtroListado_ = f;
    definido_ = DefinirReporte(Clave(), f);
    if (!definido_.valido) return;
    ConfigurarEncabezadoGrilla(*VfxRep, definido_.Titulos());
    ConfigurarAnchosGrilla(*VfxRep, definido_.Anchos());
    consulta_ = ConsultaReporteDefinido(definido_, f);
    consultaImpresion_ = ConsultaReporteDefinido(definido_, f, true);
    primeraCarga_ = !busqueda && definido_.primeraCarga > 0;
    // The print's header values from the search that fills the grid.
    clasificacionListada_ = f.grupo > 0 ? CboBus->currentText() : QString();
    const QString nombres[] = {NombreFuente1, NombreFuente2, NombreFuente3, QStringLiteral("TODAS")};
    fuenteImpresion_ = fuente_ >= 1 && fuente_ <= 4 ? nombres[fuente_ - 1] : QString();
    if (f.dato > 0 && fuente_ == 2 && f.columna == kPrograma)
        fuenteImpresion_ += QStringLiteral(" (") + CboBus->currentText() + QStringLiteral(")");
    if (f.dato > 0 && (f.columna == QStringLiteral("Ajustes Positivos") || f.columna == QStringLiteral("Ajustes Negativos")))
        fuenteImpresion_ += QStringLiteral(" (") + CboBus->currentText() + QStringLiteral(")");
    periodoImpresion_ = FechaATexto(DtpIni->Fecha()) + QStringLiteral(" - ") + FechaATexto(DtpFin->Fecha());
    if (Clave() == QStringLiteral("AlmRepInv")) fechaReporte_ = f.desde;
    if (Clave() == QStringLiteral("AlmRepVid")) fechaReporte_ = f.desde;
    const QString vacio = busqueda ? definido_.vacioBusqueda : definido_.vacio;
    if (definido_.conNulos)
        CargarGrillaConNulos(*VfxRep, db, consulta_.sql, consulta_.parametros, definido_.ColumnasConsulta(), vacio, true);
    else
        CargarGrilla(*VfxRep, db, consulta_.sql, consulta_.parametros, definido_.ColumnasConsulta(), vacio, true);
    if (definido_.columnaVencimiento >= 0 && fechaReporte_.isValid()) {
        for (int fila = 1; fila < VfxRep->Rows(); ++fila) {
            const QString texto = VfxRep->TextMatrix(fila, definido_.columnaVencimiento);
            QDate vto = TextoAFecha(texto);
            if (!vto.isValid()) vto = IsoAFecha(texto);
            const ColorVB color = ColorVencimientoReporte(vto, fechaReporte_);
            if (vto.isValid() && color >= 0) ColorearFila(*VfxRep, fila, color, false);
        }
    }
    if (definido_.columnaCompleto >= 0) ColorearFilasCeroRosado(*VfxRep, definido_.columnaCompleto);
    if (Clave() == QStringLiteral("AlmRepVid")) CalcularVidaUtilGrilla(db);
    if (definido_.total == TotalReporte::Columna10) AgregarFilaTotal();
    else if (definido_.total == TotalReporte::Meses) AgregarFilaTotalMeses();
}

void FrmAlmRe1::CalcularVidaUtilGrilla(Conexion& db) {
    const QHash<int, int> promedios = ConsumosPromedio(db);
    for (int fila = 1; fila < VfxRep->Rows(); ++fila) {
        const int selId = static_cast<int>(Val(VfxRep->TextMatrix(fila, 0)));
        const QString texto = VfxRep->TextMatrix(fila, 6);
        QDate vto = TextoAFecha(texto);
        if (!vto.isValid()) vto = IsoAFecha(texto);
        const VidaUtil v = CalcularVidaUtil(Val(VfxRep->TextMatrix(fila, 7)), promedios.value(selId, 0), vto, fechaReporte_);
        VfxRep->SetTextMatrix(fila, 8, v.promedio);
        VfxRep->SetTextMatrix(fila, 9, v.meses);
        VfxRep->SetTextMatrix(fila, 10, v.vida);
        VfxRep->SetTextMatrix(fila, 11, v.perdida);
        if (v.color >= 0) ColorearFila(*VfxRep, fila, v.color, false);
    }
}

namespace {
void PintarFilaTotal(Grilla& g, int fila) {
    for (int c = 0; c < g.Cols(); ++c) g.SetCellFontBold(fila, c, true);
    ColorearTextoFila(g, fila, ColorBlanco);
    ColorearFila(g, fila, ColorVB{0xC07000}, true);
}
} // namespace

void FrmAlmRe1::AgregarFilaTotal() {
    const QString total = SumarColumnaFormato(*VfxRep, 10);
    const int fila = VfxRep->Rows();
    VfxRep->SetRows(fila + 1);
    VfxRep->SetTextMatrix(fila, 10, total);
    PintarFilaTotal(*VfxRep, fila);
}

void FrmAlmRe1::AgregarFilaTotalMeses() {
    std::vector<QString> totales;
    for (int c = 5; c <= 17; ++c) totales.push_back(SumarColumnaFormato(*VfxRep, c));
    const int fila = VfxRep->Rows();
    VfxRep->SetRows(fila + 1);
    for (int c = 5; c <= 17; ++c) VfxRep->SetTextMatrix(fila, c, totales[static_cast<size_t>(c - 5)]);
    PintarFilaTotal(*VfxRep, fila);
}

// "Valorizado" and "Sin Cantidad (0)" act once until the next "&Nuevo"; the column chosen
// before comes back.
void FrmAlmRe1::OpcionUnaVez(const QString& opcion) {
    const bool valorizado = opcion == QStringLiteral("Valorizado");
    if (valorizado ? valorizado_ : sinCantidad_) return;
    if (valorizado) valorizado_ = true;
    else sinCantidad_ = true;
    if (indiceAnterior_ >= 0) {
        {
            const QSignalBlocker bloqueo(CboCol);
            CboCol->setCurrentIndex(indiceAnterior_);
        }
        barra_->MostrarCajas();
        ColumnaElegida();
    }
    if (valorizado) {
        // The rows stay; the print takes the valued layout of the same search.
        filtroListado_.valorizado = true;
        definido_ = DefinirReporte(Clave(), filtroListado_);
        ConfigurarAnchosGrilla(*VfxRep, definido_.Anchos());
        consultaImpresion_ = ConsultaReporteDefinido(definido_, filtroListado_, true);
        AgregarFilaTotal();
    } else {
        Buscar();
    }
}

void FrmAlmRe1::ImprimirDefinido() {
    if (!fuenteImpresion_.isEmpty()) ParametrosReporte[1] = fuenteImpresion_;
    ParametrosReporte[2] = periodoImpresion_;
    const QString clave = Clave();
    const QString totalGrilla =
        VfxRep->Rows() > 1 && VfxRep->Cols() > 10 ? VfxRep->TextMatrix(VfxRep->Rows() - 1, 10) : QString();
    if (clave == QStringLiteral("AlmRepIni")) {
        FechaInventarioInicial = fechaReporte_;
        ParametrosReporte[2] = totalGrilla;
    } else if (clave.startsWith(QStringLiteral("AlmRepPmo"))) {
        ParametrosReporte[3] = totalGrilla;
    } else if (clave == QStringLiteral("AlmRepInv")) {
        ParametrosReporte[1] = FechaATexto(fechaReporte_);
        if (valorizado_) ParametrosReporte[2] = totalGrilla;
    } else if (clave == QStringLiteral("AlmRepVid")) {
        ParametrosReporte[1] = FechaATexto(Hoy());
    }
    if (definido_.columnaCompleto >= 0) QuitarColoresGrilla(*VfxRep);
    if (definido_.imprimeGrilla) {
        ExportarReporteGrilla(*VfxRep, definido_.plantilla, definido_.filaInicial, true, definido_.claveImpresion,
                              definido_.proteger);
        return;
    }
    PeticionReporte p;
    p.sql = consultaImpresion_.sql;
    p.parametros = consultaImpresion_.parametros;
    p.clave = definido_.claveImpresion;
    p.plantilla = definido_.plantilla;
    p.filaInicial = definido_.filaInicial;
    p.proteger = definido_.proteger;
    if (primeraCarga_)
        p.nota = QStringLiteral("Lista parcial: primeros %1 registros.").arg(definido_.primeraCarga);
    ExportarReporteConsulta(p);
}

} // namespace pluva
