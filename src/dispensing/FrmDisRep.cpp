#include "dispensing/FrmDisRep.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ayudas.h"
#include "core/combos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/rutas.h"
#include "dispensing/distribuciones.h"
#include "domain/auditoria.h"
#include "platform/grilla.h"
#include "platform/reloj.h"
#include "reports/escritor.h"
#include "ui/busqueda.h"
#include "ui/cajas.h"
#include "ui/controles.h"
#include "ui/modales.h"

namespace pluva {

namespace {

void MostrarImagen(QLabel* etiqueta, QString ruta) {
    ruta.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (ruta.startsWith(QLatin1Char('/'))) ruta.remove(0, 1);
    const QString archivo = ruta.isEmpty() ? QString() : RutaPrograma(ruta);
    const QPixmap imagen = !archivo.isEmpty() && QFileInfo::exists(archivo) ? QPixmap(archivo) : QPixmap();
    etiqueta->setPixmap(imagen);
    // No picture, no empty band above the window's controls.
    etiqueta->setVisible(!imagen.isNull());
}

QLineEdit* CajaReporte(QWidget* padre, const char* nombre, Qt::Alignment alineacion = Qt::AlignLeft) {
    return CajaMostrada(padre, nombre, alineacion);
}

} // namespace

FrmDisRep::FrmDisRep(const QString& clave, QWidget* padre) : VentanaLista(clave, "FrmDisRep", padre) {
    documento_ = DocumentoDeClave(clave);
    PicTit = new QLabel(this);
    PicTit->setObjectName(QStringLiteral("PicTit"));
    if (documento_) {
        setWindowTitle(DisenoDocumento(*documento_).titulo);
        MostrarImagen(PicTit, DisenoDocumento(*documento_).imagen);
    } else {
        setWindowTitle(QStringLiteral("Distribución > Reportes"));
        PicTit->hide();
    }
    TxtDoc = CajaReporte(this, "TxtDoc", Qt::AlignHCenter);
    TxtNro = CajaReporte(this, "TxtNro", Qt::AlignHCenter);
    TxtObs = CajaReporte(this, "TxtObs");
    TxtTot = CajaReporte(this, "TxtTot", Qt::AlignRight);
    VfxCab = CrearGrilla(this, "VfxCab");
    VfxRep = CrearGrilla(this, "VfxRep");
    CboCol = CrearCombo(this, "CboCol");
    CboCol->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    TxtBus = CrearTexto(this, "TxtBus", 100);
    TxtBu1 = CrearTexto(this, "TxtBu1", 100);
    TxtBu2 = CrearTexto(this, "TxtBu2", 100);
    TxtBu3 = CrearTexto(this, "TxtBu3", 100);
    CmdBuscar = CrearBoton(this, "CmdBuscar", QStringLiteral("?"));
    CmdBuscar->setFixedWidth(28);
    ChkBus = CrearCasilla(this, "ChkBus", QStringLiteral("Búsqueda Automática (F2)"));
    CrearBotones(QStringLiteral("NU4"), QStringLiteral("IM1"), QStringLiteral("CA1"));
    InstalarAyuda(CmdBuscar, QStringLiteral("BUS"));

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(PicTit);
    auto* numeros = new QHBoxLayout;
    numeros->addWidget(Etiqueta(this, "Nº Doc.:"));
    numeros->addWidget(TxtDoc, 1);
    numeros->addWidget(Etiqueta(this, "Nº:"));
    numeros->addWidget(TxtNro, 1);
    numeros->addStretch(3);
    raiz->addLayout(numeros);
    VfxCab->setMaximumHeight(150);
    raiz->addWidget(VfxCab);
    auto* busqueda = new QHBoxLayout;
    busqueda->addWidget(Etiqueta(this, "Buscar:"));
    busqueda->addWidget(CboCol);
    busqueda->addWidget(TxtBus, 3);
    for (QLineEdit* t : {TxtBu1, TxtBu2, TxtBu3}) busqueda->addWidget(t, 1);
    busqueda->addWidget(CmdBuscar);
    busqueda->addWidget(ChkBus);
    raiz->addLayout(busqueda);
    raiz->addWidget(VfxRep, 1);
    auto* pie = new QHBoxLayout;
    pie->addWidget(Etiqueta(this, "Observación:"));
    pie->addWidget(TxtObs, 4);
    pie->addWidget(Etiqueta(this, "Total (Bs.):"));
    pie->addWidget(TxtTot, 1);
    raiz->addLayout(pie);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    for (QPushButton* b : {CmdImprimir, CmdNuevo, CmdCancelar}) botones->addWidget(b);
    raiz->addLayout(botones);

    barra_ = new BarraBusqueda(this, {CboCol, TxtBus, TxtBu1, TxtBu2, TxtBu3, nullptr, CmdBuscar, ChkBus, VfxRep});
    barra_->enterSoloTecleado = true;
    barra_->tresCajas = [](const QString& c) { return BusquedaDistribucionTresCajas(c); };
    barra_->buscar = [this] { Buscar(); };
    for (Grilla* g : {VfxCab, VfxRep}) ConectarGrillaVentana(this, *g, false);
    ConectarTeclasVista(*barra_, *VfxCab, *VfxRep, CmdImprimir);

    FijarCampos({TxtDoc, TxtNro, TxtObs, TxtTot, CboCol, TxtBus, TxtBu1, TxtBu2, TxtBu3},
                {CboCol, TxtBus, TxtBu1, TxtBu2, TxtBu3, ChkBus});
    AgregarGrilla(VfxRep);
    AgregarGrilla(VfxCab);
    for (QLineEdit* t : {TxtBu1, TxtBu2, TxtBu3}) t->hide();
    Iniciar();
    CmdNuevo->setFocus();
}

void FrmDisRep::EstadoFijado(EstadoLista estado) {
    // The four boxes only show: white while a document is shown, never typed into.
    for (QLineEdit* t : {TxtDoc, TxtNro, TxtObs, TxtTot}) t->setEnabled(false);
    if (estado == EstadoLista::Activa) {
        CargarPreferenciaBusqueda(ChkBus, CmdBuscar);
        // A view opened over a working window shows that document only.
        CmdNuevo->setEnabled(false);
    } else {
        CmdBuscar->setEnabled(false);
        CmdNuevo->setEnabled(!directo_);
    }
}

// ---- opening

FrmDisRep* FrmDisRep::MostrarDirecto(QPointer<FrmDisRep>& vista, QWidget* llamador, const QString& clave) {
    if (!vista || vista->Clave() != clave) {
        if (vista) vista->close();
        auto* v = new FrmDisRep(clave, nullptr);
        v->setAttribute(Qt::WA_DeleteOnClose);
        v->directo_ = true;
        v->claveDevuelta_ = false;
        v->ventanaAnterior_ = VentanaActual;
        v->CmdNuevo->setEnabled(false);
        // The view goes with the working window it was opened over, and gives back no key
        // then: that window's closing has already set the one that stands.
        connect(llamador, &QObject::destroyed, v, [v] {
            v->claveDevuelta_ = true;
            ReporteDirecto = false;
            v->close();
        });
        auto* sub = llamador ? qobject_cast<QMdiSubWindow*>(llamador->parentWidget()) : nullptr;
        if (sub && sub->mdiArea()) {
            QMdiSubWindow* s = sub->mdiArea()->addSubWindow(v);
            s->setAttribute(Qt::WA_DeleteOnClose);
            connect(v, &QObject::destroyed, s, &QWidget::close);
            s->show();
        }
        v->show();
        vista = v;
    }
    ReporteDirecto = true;
    VentanaActual = clave;
    vista->raise();
    vista->activateWindow();
    return vista;
}

void FrmDisRep::DevolverClave() {
    if (claveDevuelta_) return;
    claveDevuelta_ = true;
    ReporteDirecto = false;
    VentanaActual = ventanaAnterior_;
}

void FrmDisRep::closeEvent(QCloseEvent* evento) {
    if (directo_) DevolverClave();
    VentanaLista::closeEvent(evento);
}

void FrmDisRep::CmdNuevo_Click() {
    if (Estado() == EstadoLista::Activa || directo_) return;
    MostrarVentanaModal(QStringLiteral("OtrLisDis"), this);
    if (Estado() != EstadoLista::Activa) NadaCargado();
}

void FrmDisRep::CmdCancelar_Click() {
    if (directo_) {
        DevolverClave();
        close();
        return;
    }
    VentanaLista::CmdCancelar_Click();
}

bool FrmDisRep::Cargar(Conexion& db) {
    (void)db;
    return false;
}

void FrmDisRep::Vaciar() {
    barra_->Vaciar();
    for (QLineEdit* t : {TxtDoc, TxtNro, TxtObs, TxtTot}) t->clear();
    LimpiarGrilla(*VfxRep, false);
    LimpiarGrilla(*VfxCab, false);
    idDocumento_ = 0;
    consulta_ = {};
}

// ---- loading a document

void FrmDisRep::CargarDocumentoDistribucion(const DocumentoDistribucionElegido& d) {
    if (!documento_) return;
    switch (*documento_) {
    case DocumentoDistribucion::Variable: CargarDistribucionVariable(d); break;
    case DocumentoDistribucion::Fija: CargarDistribucionFija(d); break;
    case DocumentoDistribucion::Consumo: CargarFraccionables(d); break;
    }
}

void FrmDisRep::CargarDistribucionVariable(const DocumentoDistribucionElegido& d) {
    Cargar(d, {d.fuente, d.programa, d.botiquin, d.representante, d.fecha});
}

void FrmDisRep::CargarFraccionables(const DocumentoDistribucionElegido& d) {
    Cargar(d, {d.fuente, d.programa, d.botiquin, d.representante, d.fecha});
}

void FrmDisRep::CargarDistribucionFija(const DocumentoDistribucionElegido& d) {
    Cargar(d, {d.fuente, d.programa, d.botiquin, d.representante, d.fechaRevision, d.fecha});
}

void FrmDisRep::Cargar(const DocumentoDistribucionElegido& d, const QStringList& valores) {
    if (!documento_) return;
    const DisenoDocumentoDistribucion& diseno = DisenoDocumento(*documento_);
    // Everything afresh: a second document shows only its own lines.
    LimpiarGrilla(*VfxRep, true);
    LimpiarGrilla(*VfxCab, true);
    ConfigurarGrillaDosColumnas(*VfxCab, 3000, 11750);
    ConfigurarEncabezadoGrilla(*VfxRep, diseno.titulos);
    ConfigurarAnchosGrilla(*VfxRep, diseno.anchos);
    for (QLineEdit* t : {TxtDoc, TxtNro, TxtObs, TxtTot, TxtBus, TxtBu1, TxtBu2, TxtBu3}) t->clear();
    {
        const QSignalBlocker bloqueo(CboCol);
        CboCol->clear();
    }
    idDocumento_ = d.id;
    TxtDoc->setText(d.documento);
    TxtNro->setText(QString::number(d.id));
    VfxCab->SetRows(diseno.etiquetasCabecera.size());
    for (int f = 0; f < diseno.etiquetasCabecera.size(); ++f) {
        VfxCab->SetTextMatrix(f, 0, diseno.etiquetasCabecera.at(f));
        VfxCab->SetTextMatrix(f, 1, valores.value(f));
    }
    // Every caption beside its value (the rows came after the columns' alignment was set).
    VfxCab->SetColAlignment(0, AlinDerechaCentro);
    barra_->Preparar(diseno.columnasBusqueda, static_cast<int>(diseno.columnasBusqueda.indexOf(QStringLiteral("Suministro"))));
    barra_->MostrarCajas();
    if (*documento_ == DocumentoDistribucion::Fija) {
        TxtObs->setText(d.observacion);
        VerificarFechaRevision(TextoAFecha(d.fechaRevision));
        Datos().Ejecutar([this](Conexion& db) { CargarLineas(db, false); });
    } else {
        Datos().Ejecutar([&](Conexion& db) {
            TxtObs->setText(d.obsId > 0 ? ObtenerObservacion(db, d.obsId) : QString());
            CargarLineas(db, false);
        });
    }
    FijarEstado(EstadoLista::Activa);
}

void FrmDisRep::CargarLineas(Conexion& db, bool busqueda) {
    const DisenoDocumentoDistribucion& diseno = DisenoDocumento(*documento_);
    BusquedaLista b;
    if (busqueda) b = barra_->Criterio();
    consulta_ = ConsultaLineasDistribucion(*documento_, idDocumento_, busqueda ? &b : nullptr);
    CargarGrilla(*VfxRep, db, consulta_.sql, consulta_.parametros, static_cast<int>(diseno.titulos.size()),
                 busqueda ? QStringLiteral("No hay suministros con esa búsqueda.")
                          : QStringLiteral("No hay suministros registrados."),
                 true);
    TxtTot->setText(SumarColumnaFormato(*VfxRep, diseno.columnaTotal));
}

void FrmDisRep::Buscar() {
    if (!documento_ || Estado() != EstadoLista::Activa) return;
    const DisenoDocumentoDistribucion& diseno = DisenoDocumento(*documento_);
    Datos().Ejecutar([&](Conexion& db) {
        ConfigurarEncabezadoGrilla(*VfxRep, diseno.titulos);
        ConfigurarAnchosGrilla(*VfxRep, diseno.anchos);
        CargarLineas(db, true);
    });
}

// ---- the review date

void FrmDisRep::VerificarFechaRevision(const QDate& revision) {
    const QDate hoy = Hoy();
    const QString siguiente = QStringLiteral("\nsi ya verificó la existencia de los saldos FIJOS, por favor asigne una fecha "
                                             "para la próxima revisión.");
    if (!revision.isValid()) return;
    if (revision > hoy) {
        MostrarMensajeInformacion(QStringLiteral("Se encuentra a (") + CalcularTiempoTranscurrido(hoy, revision) +
                                  QStringLiteral(") de la próxima revisión."));
        return;
    }
    if (revision == hoy)
        MostrarMensajeInformacion(QStringLiteral("La fecha de revisión se cumple hoy.") + siguiente);
    else
        MostrarMensajeAdvertencia(QStringLiteral("La fecha de revisión se encuentra vencida.") + siguiente);
    MostrarVentanaModal(QStringLiteral("OtrDisFch"), this);
}

void FrmDisRep::ModificarFechaRevision(const QDate& revision) {
    if (!Datos().Ejecutar([&](Conexion& db) { GuardarFechaRevision(db, idDocumento_, revision); })) return;
    if (VfxCab->Rows() > 4) VfxCab->SetTextMatrix(4, 1, FechaATexto(revision));
    MostrarMensajeInformacion(QStringLiteral("La nueva fecha de revisión se guardo correctamente."));
}

// ---- printing

void FrmDisRep::Imprimir(Conexion& db) {
    (void)db;
    if (!documento_) return;
    const DisenoDocumentoDistribucion& diseno = DisenoDocumento(*documento_);
    auto cabecera = [this](int fila) { return VfxCab->Rows() > fila ? VfxCab->TextMatrix(fila, 1) : QString(); };
    ParametrosReporte[1] = TxtDoc->text();
    ParametrosReporte[2] = TxtNro->text();
    for (int f = 0; f < 5; ++f) ParametrosReporte[static_cast<size_t>(3 + f)] = cabecera(f);
    if (*documento_ == DocumentoDistribucion::Fija) {
        ParametrosReporte[8] = cabecera(5);
        ParametrosReporte[9] = TxtTot->text();
        ParametrosReporte[10] = TxtObs->text();
    } else {
        ParametrosReporte[8] = TxtTot->text();
        ParametrosReporte[9] = TxtObs->text();
    }
    PeticionReporte peticion;
    peticion.sql = consulta_.sql;
    peticion.parametros = consulta_.parametros;
    peticion.plantilla = diseno.plantilla;
    peticion.filaInicial = diseno.filaInicial;
    peticion.clave = Clave();
    peticion.proteger = true;
    ExportarReporteConsulta(peticion);
}

} // namespace pluva
