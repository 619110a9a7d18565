#include "dispensing/FrmUsoRep.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ayudas.h"
#include "core/combos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/filtros.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/rutas.h"
#include "core/validadores.h"
#include "core/ventanas.h"
#include "dispensing/FrmUsoPre.h"
#include "domain/auditoria.h"
#include "domain/establecimiento.h"
#include "platform/grilla.h"
#include "reports/escritor.h"
#include "ui/busqueda.h"
#include "ui/cajas.h"
#include "ui/controles.h"
#include "ui/modales.h"
#include "ui/tamano.h"

namespace pluva {

namespace {
// The lines grid's columns, as designed (twips).
const std::vector<int> kAnchosLineas{500, 900, 10350, 0, 1000, 1000, 1000, 0};
} // namespace

FrmUsoRep::FrmUsoRep(const QString& clave, QWidget* padre) : VentanaLista(clave, "FrmUsoRep", padre) {
    setWindowTitle(QStringLiteral("Uso Racional > Reportes"));
    const VarianteServicio* v = BuscarVarianteReporte(clave);
    // The title picture, hidden where the installation has none (no empty band).
    PicTit = CrearImagenTitulo(this, v ? clave + QStringLiteral(".jpg") : QString());
    if (v) {
        variante_ = *v;
        setWindowTitle(QStringLiteral("Uso Racional > Reportes > Servicios Complementarios > ") + v->nombre);
    }
    TxtDoc = CajaMostrada(this, "TxtDoc", Qt::AlignHCenter);
    TxtNro = CajaMostrada(this, "TxtNro", Qt::AlignHCenter);
    VfxCab = CrearGrilla(this, "VfxCab");
    VfxRep = CrearGrilla(this, "VfxRep");
    // The window opens as wide as the lines it will show.
    FijarAnchoDisenado(VfxRep, kAnchosLineas);
    const ControlesBusqueda busqueda = CrearControlesBusqueda(this, VfxRep, false);
    TxtObs = CajaMostrada(this, "TxtObs");
    TxtTot = CajaMostrada(this, "TxtTot", Qt::AlignRight);
    CrearBotones();

    auto* raiz = new QVBoxLayout(this);
    auto fila = [&](std::initializer_list<QWidget*> controles) {
        auto* h = new QHBoxLayout;
        for (QWidget* w : controles) h->addWidget(w, qobject_cast<QLabel*>(w) || qobject_cast<QPushButton*>(w) ? 0 : 1);
        raiz->addLayout(h);
    };
    raiz->addWidget(PicTit);
    fila({Etiqueta(this, "Nº Doc.:"), TxtDoc, Etiqueta(this, "Nº:"), TxtNro});
    raiz->addWidget(VfxCab, 1);
    QHBoxLayout* buscar = FilaBusqueda(busqueda);
    buscar->insertWidget(0, Etiqueta(this, "Buscar:"));
    raiz->addLayout(buscar);
    raiz->addWidget(VfxRep, 2);
    fila({Etiqueta(this, "Observación:"), TxtObs, Etiqueta(this, "Total (Bs.):"), TxtTot});
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    for (QPushButton* b : {CmdNuevo, CmdImprimir, CmdCancelar}) botones->addWidget(b);
    raiz->addLayout(botones);

    // The search row: the kit's bar (keys, search as you type, the stored preference); Enter
    // searches once something was typed.
    barra_ = new BarraBusqueda(this, busqueda);
    barra_->enterSoloTecleado = true;
    barra_->buscar = [this] { Buscar(); };
    FijarCampos({TxtDoc, TxtNro, TxtObs, TxtTot, busqueda.cboCol, busqueda.txtBus, busqueda.txtBu1, busqueda.txtBu2,
                 busqueda.txtBu3},
                {busqueda.cboCol, busqueda.txtBus, busqueda.txtBu1, busqueda.txtBu2, busqueda.txtBu3, busqueda.chkBus});
    AgregarGrilla(VfxRep);
    AgregarGrilla(VfxCab);
    ConectarGrillaVentana(this, *VfxRep, true);
    ConectarGrillaVentana(this, *VfxCab, false);
    ConectarTeclasVista(*barra_, *VfxCab, *VfxRep, CmdImprimir);
    Iniciar();
}

void FrmUsoRep::EstadoFijado(EstadoLista estado) {
    // The four boxes only show: white while a document is shown, never typed into.
    for (QLineEdit* t : {TxtDoc, TxtNro, TxtObs, TxtTot}) t->setEnabled(false);
    // "?" only while automatic search is off.
    const ControlesBusqueda& c = barra_->Controles();
    if (estado == EstadoLista::Activa) CargarPreferenciaBusqueda(c.chkBus, c.cmdBuscar);
    else c.cmdBuscar->setEnabled(false);
}

void FrmUsoRep::CmdNuevo_Click() { MostrarVentanaModal(QStringLiteral("OtrLisPrc"), this); }

void FrmUsoRep::CargarPrestacionesCom(const DocumentoServicioElegido& d) {
    if (ReporteDirecto && !directo_) {
        // Straight from a working window: its key is kept and given back on closing.
        directo_ = true;
        ventanaAnterior_ = VentanaActual;
        if (const VarianteServicio* v = BuscarVarianteServicio(VentanaActual)) {
            VentanaActual = v->reporte;
            if (const VarianteServicio* r = BuscarVarianteReporte(v->reporte)) variante_ = *r;
            setWindowTitle(QStringLiteral("Uso Racional > Reportes > Servicios Complementarios > ") + variante_.nombre);
        }
    }
    documento_ = d;
    documento_.tipo = variante_.nombre;
    VentanaLista::CmdNuevo_Click();
}

bool FrmUsoRep::Cargar(Conexion& db) {
    if (documento_.salId == 0) return false;
    observacion_ = ObtenerObservacion(db, documento_.obsId);
    paciente_.clear();
    if (variante_.traslado)
        if (auto p = CargarPacienteTraslado(db, documento_.salId)) paciente_ = p->texto;
    TxtDoc->setText(documento_.documento);
    TxtNro->setText(documento_.numero);
    TxtObs->setText(observacion_);
    barra_->Vaciar();
    barra_->Preparar({QStringLiteral("Código"), QStringLiteral("Servicio"), QStringLiteral("Número de Servicios"),
                      QStringLiteral("Costo Unitario")},
                     1);
    barra_->MostrarCajas();
    Listar(db, false);
    return true;
}

void FrmUsoRep::Listar(Conexion& db, bool busqueda) {
    // The lines shown: all, or those whose chosen column matches the search.
    const BusquedaLista criterio = barra_->Criterio();
    const std::vector<LineaServicio> lineas = CargarLineasServicio(db, documento_.salId, variante_.traslado, documento_.finId,
                                                                   documento_.prgId, nullptr, busqueda ? &criterio : nullptr);
    LimpiarGrilla(*VfxRep, true);
    ConfigurarEncabezadoGrilla(*VfxRep, {QStringLiteral("Nº"), QStringLiteral("Código"), QStringLiteral("Servicio"), QStringLiteral("Col"),
                                         QStringLiteral("Nro de P."), QStringLiteral("C./Unitario"), QStringLiteral("C./Total"),
                                         QStringLiteral("C./Suministros")});
    ConfigurarAnchosGrilla(*VfxRep, kAnchosLineas);
    int servicios = 0;
    for (const LineaServicio& l : lineas) {
        const int f = VfxRep->Rows();
        VfxRep->SetRows(f + 1);
        VfxRep->SetTextMatrix(f, 0, QString::number(f));
        VfxRep->SetTextMatrix(f, 1, l.codigo);
        VfxRep->SetTextMatrix(f, 2, l.nombre);
        VfxRep->SetTextMatrix(f, 4, l.cantidad);
        VfxRep->SetTextMatrix(f, 5, l.unitario);
        VfxRep->SetTextMatrix(f, 6, l.total);
        VfxRep->SetTextMatrix(f, 7, l.tarifa ? QStringLiteral("0") : l.total);
        servicios += static_cast<int>(Val(l.cantidad));
    }
    LimpiarGrilla(*VfxCab, true);
    ConfigurarGrillaDosColumnas(*VfxCab, 3000, 11750);
    const std::vector<std::pair<QString, QString>> cabecera{
        {QStringLiteral("Servicios Complementarios:"), variante_.nombre},
        {QStringLiteral("F. / Reposición:"), documento_.fuente},
        {QStringLiteral("Programa:"), documento_.programa},
        {QStringLiteral("Representante:"), documento_.representante},
        {QStringLiteral("Mes:"), documento_.mes},
        {QStringLiteral("Número de Servicios:"), QString::number(servicios)}};
    VfxCab->SetRows(0);
    for (const auto& [etiqueta, valor] : cabecera) {
        const int f = VfxCab->Rows();
        VfxCab->SetRows(f + 1);
        VfxCab->SetTextMatrix(f, 0, etiqueta);
        VfxCab->SetTextMatrix(f, 1, valor);
    }
    if (variante_.traslado) {
        const int f = VfxCab->Rows();
        VfxCab->SetRows(f + 1);
        VfxCab->SetTextMatrix(f, 0, QStringLiteral("Paciente:"));
        VfxCab->SetTextMatrix(f, 1, paciente_);
    }
    // Every caption beside its value (the rows came after the columns' alignment was set).
    VfxCab->SetColAlignment(0, AlinDerechaCentro);
    TxtTot->setText(SumarColumnaFormato(*VfxRep, 6));
    if (VfxRep->Rows() < 2)
        MostrarMensajeInformacion(busqueda ? QStringLiteral("No hay servicios complementarios con esa búsqueda.")
                                           : QStringLiteral("No hay servicios complementarios registrados."));
}

void FrmUsoRep::Buscar() {
    if (Estado() != EstadoLista::Activa) return;
    Datos().Ejecutar([this](Conexion& db) { Listar(db, true); });
}

void FrmUsoRep::Imprimir(Conexion& db) {
    (void)db;
    if (ValidarGrillaVacia(*VfxRep)) {
        FijarColorFondo(CmdImprimir, ColorAmarillo);
        return;
    }
    // What is shown is printed: a filtered view prints its own lines, count and total.
    ParametrosReporte[0] = TxtDoc->text();
    ParametrosReporte[1] = variante_.nombre;
    ParametrosReporte[2] = documento_.fuente + QStringLiteral(" ") + documento_.programa;
    ParametrosReporte[3] = documento_.representante;
    ParametrosReporte[4] = documento_.mes;
    ParametrosReporte[5] = VfxCab->TextMatrix(5, 1);
    ParametrosReporte[6] = TxtTot->text();
    if (variante_.traslado) ParametrosReporte[8] = paciente_;
    ExportarReporteGrilla(*VfxRep, variante_.traslado ? QStringLiteral("\\Reportes\\UsoRepPreTra.kvx") : QStringLiteral("\\Reportes\\UsoRepPre.kvx"),
                          variante_.traslado ? 15 : 13, true, variante_.traslado ? QStringLiteral("UsoRepPreTra") : QStringLiteral("UsoRepPre"),
                          true);
}

void FrmUsoRep::Vaciar() {
    barra_->Vaciar();
    for (QLineEdit* t : {TxtDoc, TxtNro, TxtObs, TxtTot}) t->clear();
    LimpiarGrilla(*VfxRep, false);
    LimpiarGrilla(*VfxCab, false);
}

void FrmUsoRep::CmdCancelar_Click() {
    if (directo_) {
        directo_ = false;
        ReporteDirecto = false;
        VentanaActual = ventanaAnterior_;
        close();
        return;
    }
    VentanaLista::CmdCancelar_Click();
}

} // namespace pluva
