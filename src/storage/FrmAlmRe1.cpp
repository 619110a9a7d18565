#include "storage/FrmAlmRe1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ayudas.h"
#include "core/combos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/grillas.h"
#include "domain/combos_dominio.h"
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
    busqueda->addWidget(DtpIni, 1);
    busqueda->addWidget(DtpFin, 1);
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
    LimpiarGrilla(*VfxRep, false);
    for (QWidget* w : std::initializer_list<QWidget*>{DtpIni, DtpFin}) w->hide();
}

void FrmAlmRe1::ColumnaElegida() {
    const QString columna = CboCol->currentText();
    DtpIni->hide();
    DtpFin->hide();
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
        GenerarReporte(db, true);
    });
}

void FrmAlmRe1::Imprimir(Conexion& db) {
    (void)db;
    ParametrosReporte[0] = clasificacionListada_;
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
    const DetalleReporte d = DetalleFilaReporte(Clave(), QString(), celdas, columna);
    if (!d.clave.isEmpty()) AbrirDetalleReporte(d, this);
}

QString FrmAlmRe1::Leyenda() const {
    if (Saldos()) return QStringLiteral("Rojo: (Saldo Cero)\nNaranja: (Saldo Mínimo)");
    if (Disponibilidad())
        return QStringLiteral("Blanco: (Adecuado)\nAmarillo: (Sobreabastecido)\nNaranja: (Desabastecido)\n"
                              "Rojo: (Sin Saldo/Sin Consumo)");
    return {};
}

} // namespace pluva
