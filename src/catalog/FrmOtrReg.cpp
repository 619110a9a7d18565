#include "catalog/FrmOtrReg.h"

#include <QFileInfo>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ayudas.h"
#include "core/contexto.h"
#include "core/filtros.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/rutas.h"
#include "core/validadores.h"
#include "platform/grilla.h"
#include "ui/receptores.h"

namespace pluva {

namespace {
constexpr int AnchoSimilares = 9000;  // twips
}

FrmOtrReg::FrmOtrReg(const QString& clave, const char* nombre, QWidget* llamador)
    : VentanaModal(clave, nombre, llamador), modificar_(AccionMenu == QLatin1String("Modificar")) {
    if (modificar_) id_ = IdSeleccionado;

    PicTit = new QLabel(this);
    PicTit->setObjectName(QStringLiteral("PicTit"));
    auto* lblSim = new QLabel(QStringLiteral("Registros Similares"), this);
    lblSim->setObjectName(QStringLiteral("LblSim"));
    VfxSim = CrearGrilla(this, "VfxSim");
    VfxSim->setFocusPolicy(Qt::NoFocus);
    VfxSim->setMinimumWidth(TwipsAPixeles(AnchoSimilares) + 2 * VfxSim->frameWidth() + 20);
    VfxSim->setFixedHeight(TwipsAPixeles(1500));
    CmdAceptar = CrearBotonAyuda(this, "CmdAceptar", QStringLiteral("&Aceptar"), QStringLiteral("AC1"));
    CmdCancelar = CrearBotonAyuda(this, "CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));

    auto* raiz = new QVBoxLayout(this);
    raiz->setSizeConstraint(QLayout::SetFixedSize);
    raiz->addWidget(PicTit);
    raiz->addWidget(lblSim);
    raiz->addWidget(VfxSim);
    campos_ = new QGridLayout;
    campos_->setHorizontalSpacing(8);
    raiz->addLayout(campos_);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(CmdAceptar);
    botones->addWidget(CmdCancelar);
    raiz->addLayout(botones);

    connect(CmdAceptar, &QPushButton::clicked, this, &FrmOtrReg::CmdAceptar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmOtrReg::CmdCancelar_Click);
    ConfigurarGrillaSimilares();
    AspectoGrilla();
}

void FrmOtrReg::Titular(const QString& tituloNuevo, const QString& tituloModificar, const QString& imagenNueva,
                        const QString& imagenModificar) {
    setWindowTitle(modificar_ ? tituloModificar : tituloNuevo);
    const QString imagen = RutaPrograma(QStringLiteral("Imagenes/") + (modificar_ ? imagenModificar : imagenNueva));
    if (QFileInfo::exists(imagen))
        PicTit->setPixmap(QPixmap(imagen));
    else
        PicTit->hide();
}

void FrmOtrReg::ColorearCampos(ColorVB color) {
    PintarControles(coloreados_, color);
    FijarColorFondo(CmdAceptar, ColorCaraBoton);
}

void FrmOtrReg::AspectoGrilla() {
    if (modificar_)
        DeshabilitarGrillaCompleta(*VfxSim);
    else
        HabilitarGrillaCompleta(*VfxSim);
}

void FrmOtrReg::AceptarAmarillo() {
    FijarColorFondo(CmdAceptar, ColorAmarillo);
    CmdAceptar->setFocus();
}

QLabel* FrmOtrReg::Etiqueta(const QString& texto) { return new QLabel(texto, this); }

void FrmOtrReg::Recortar(QLineEdit* txt) {
    const QString t = txt->text().trimmed();
    if (t != txt->text()) txt->setText(t);
}

FrmOtrReg::CamposIdentidad FrmOtrReg::CrearIdentidad() {
    const CamposIdentidad c = CrearCamposPersona(this, 45, 45, 15);
    campos_->addWidget(Etiqueta(QStringLiteral("Nombres:")), 0, 0);
    campos_->addWidget(c.nombres, 0, 1, 1, 3);
    campos_->addWidget(Etiqueta(QStringLiteral("Apellido Paterno:")), 1, 0);
    campos_->addWidget(c.paterno, 1, 1);
    campos_->addWidget(Etiqueta(QStringLiteral("Apellido Materno:")), 1, 2);
    campos_->addWidget(c.materno, 1, 3);
    campos_->addWidget(Etiqueta(QStringLiteral("Documento de Identidad:")), 2, 0);
    campos_->addWidget(c.documento, 2, 1);
    campos_->addWidget(Etiqueta(QStringLiteral("Expedido en:")), 2, 2);
    campos_->addWidget(c.expedido, 2, 3);
    return c;
}

bool FrmOtrReg::ValidarIdentidad(const CamposIdentidad& c, const QString& documentoCargado,
                                 const std::function<bool(Conexion&)>& tomado) {
    if (!ValidarCamposPersona(c)) return false;
    const QString documento = c.documento->text();
    if (documento == QLatin1String("0") || (modificar_ && documento == documentoCargado)) return true;
    bool existe = false;
    if (!Datos().Ejecutar([&](Conexion& db) { existe = tomado(db); })) return false;
    if (existe) RechazarDocumento(c);
    return !existe;
}

void FrmOtrReg::RechazarDocumento(const CamposIdentidad& c) {
    MostrarMensajeAdvertencia(QStringLiteral("Este documento de identidad ya fue registrado."));
    PintarControles({c.documento, c.expedido}, ColorAmarillo);
    c.documento->setFocus();
}

void FrmOtrReg::ConfigurarGrillaSimilares() { ConfigurarGrillaUnaCelda(*VfxSim, AnchoSimilares); }

void FrmOtrReg::MostrarSimilares(const QStringList& filas) {
    ConfigurarGrillaSimilares();
    if (filas.isEmpty()) return;
    VfxSim->SetRows(static_cast<int>(filas.size()));
    for (int i = 0; i < filas.size(); ++i) VfxSim->SetTextMatrix(i, 0, filas[i]);
}

void FrmOtrReg::CmdAceptar_Click() {
    AspectoGrilla();
    ColorearCampos(ColorBlanco);
    if (!Validar()) return;
    if (!Preguntar()) {
        AceptarAmarillo();
        return;
    }
    int id = 0;
    const bool hecho = Datos()
                           .Ocupado()
                           .SiDuplicado([this](const ErrorDuplicado& e) {
                               if (const auto* r = dynamic_cast<const ErrorRegistroDuplicado*>(&e))
                                   RechazarDuplicado(r->Cual());
                               else
                                   MostrarMensajeError(QStringLiteral("ACError"));
                           })
                           .Ejecutar([&](Conexion& db) { id = Guardar(db); });
    if (!hecho) return;
    id_ = id;
    ColorearCampos(ColorAqua);
    ResaltarGrillaCompleta(*VfxSim);
    MostrarMensajeInformacion(modificar_ ? QStringLiteral("ACModificar") : QStringLiteral("ACGuardar"));
    Entregar(id);
}

void FrmOtrReg::Entregar(int id) {
    done(QDialog::Accepted);
    if (auto* receptor = Receptor<ReceptorNuevoRegistro>()) receptor->CargarNuevoRegistro(id);
}

void FrmOtrReg::CmdCancelar_Click() { done(QDialog::Rejected); }

} // namespace pluva
