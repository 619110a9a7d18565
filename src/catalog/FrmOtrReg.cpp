/*
 * Implements the shared frame of the register dialogs. The constructor reads the mode from the
 * request and keeps the id only when modifying, then builds the title picture, the similar-records
 * grid, an empty fields grid and the two buttons; derived constructors fill the fields through
 * Campo and CampoEstadoDatos. CmdAceptar_Click drives the save through the hooks Validar,
 * Preguntar, Guardar and RechazarDuplicado, and Entregar returns the id to the caller. The grid's
 * look follows the mode: disabled when modifying, enabled when new.
 */
#include "catalog/FrmOtrReg.h"

#include <QFileInfo>
#include <QComboBox>
#include <QGridLayout>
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
#include "ui/cajas.h"
#include "ui/receptores.h"

namespace pluva {

namespace {
// Width of VfxSim's single column; the constructor also derives the grid's minimum width from it.
constexpr int AnchoSimilares = 9000;  // twips
}

FrmOtrReg::FrmOtrReg(const QString& clave, const char* nombre, QWidget* llamador, const PeticionSelector& peticion)
    : VentanaModal(clave, nombre, llamador), modificar_(peticion.accion == QLatin1String("Modificar")) {
    // A new record starts at id 0; the request's id is taken only in modify mode.
    if (modificar_) id_ = peticion.id;

    PicTit = new QLabel(this);
    PicTit->setObjectName(QStringLiteral("PicTit"));
    auto* lblSim = new QLabel(QStringLiteral("Registros Similares"), this);
    lblSim->setObjectName(QStringLiteral("LblSim"));
    VfxSim = CrearGrilla(this, "VfxSim");
    VfxSim->setFocusPolicy(Qt::NoFocus);
    // Minimum width is the column's pixels plus both frame sides plus 20 more pixels, so the
    // 9000-twip column fits inside the frame.
    VfxSim->setMinimumWidth(TwipsAPixeles(AnchoSimilares) + 2 * VfxSim->frameWidth() + 20);
    VfxSim->setFixedHeight(TwipsAPixeles(1500));
    CmdAceptar = CrearBotonAyuda(this, "CmdAceptar", QStringLiteral("&Aceptar"), QStringLiteral("AC1"));
    CmdCancelar = CrearBotonAyuda(this, "CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));

    auto* raiz = new QVBoxLayout(this);
    // SetFixedSize makes the dialog take the size of its contents, so the fields a derived
    // constructor adds later grow it to fit.
    raiz->setSizeConstraint(QLayout::SetFixedSize);
    raiz->addWidget(PicTit);
    raiz->addWidget(lblSim);
    raiz->addWidget(VfxSim);
    campos_ = new QGridLayout;
    campos_->setHorizontalSpacing(8);
    raiz->addLayout(campos_);
    AgregarFilaBotones(raiz, {CmdAceptar, CmdCancelar});

    connect(CmdAceptar, &QPushButton::clicked, this, &FrmOtrReg::CmdAceptar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmOtrReg::CmdCancelar_Click);
    ConfigurarGrillaSimilares();
    AspectoGrilla();
}

void FrmOtrReg::Titular(const QString& tituloNuevo, const QString& tituloModificar, const QString& imagenNueva,
                        const QString& imagenModificar) {
    setWindowTitle(modificar_ ? tituloModificar : tituloNuevo);
    MostrarImagenTitulo(PicTit, QStringLiteral("Imagenes/") + (modificar_ ? imagenModificar : imagenNueva));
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

void FrmOtrReg::Campo(const QString& etiqueta, QWidget* control, int fila, int columna, int ancho) {
    campos_->addWidget(new QLabel(etiqueta, this), fila, columna);
    // The control starts one column right of its label and spans `ancho` columns; for example,
    // Campo(label, c, 1, 0, 3) puts the label at column 0 and the control across columns 1 to 3.
    campos_->addWidget(control, fila, columna + 1, 1, ancho);
}

void FrmOtrReg::CampoEstadoDatos(const QString& quien, QWidget* combo, int fila) {
    campos_->addWidget(new QLabel(QStringLiteral("Los datos del ") + quien + QStringLiteral(" están:"), this), fila, 0, 1, 2);
    // The label spans columns 0 and 1 and the combo sits at column 3, leaving column 2 empty.
    campos_->addWidget(combo, fila, 3);
}

void FrmOtrReg::Recortar(QLineEdit* txt) {
    const QString t = txt->text().trimmed();
    // Only a changed text is written back, so a box already free of blanks is left untouched.
    if (t != txt->text()) txt->setText(t);
}

void FrmOtrReg::ConfigurarGrillaSimilares() { ConfigurarGrillaUnaCelda(*VfxSim, AnchoSimilares); }

void FrmOtrReg::MostrarSimilares(const QStringList& filas) {
    // Reconfiguring first empties the grid, so an empty list leaves it blank instead of still
    // showing the previous matches.
    ConfigurarGrillaSimilares();
    if (filas.isEmpty()) return;
    VfxSim->SetRows(static_cast<int>(filas.size()));
    for (int i = 0; i < filas.size(); ++i) VfxSim->SetTextMatrix(i, 0, filas[i]);
}

void FrmOtrReg::CmdAceptar_Click() {
    // Restores the mode's grid look and the white fields before validating, undoing the colours of
    // any earlier attempt.
    AspectoGrilla();
    ColorearCampos(ColorBlanco);
    if (!Validar()) return;
    if (!Preguntar()) {
        AceptarAmarillo();
        return;
    }
    int id = 0;
    // Ocupado() runs the save. A duplicate error reported inside the work goes to the member's
    // RechazarDuplicado when it is an ErrorRegistroDuplicado, and any other duplicate error shows
    // ACError. When the work does not complete, hecho is false and the dialog stays open.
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
    // The id is stored only after the work succeeded, so a failed save leaves the previous id in
    // place.
    id_ = id;
    ColorearCampos(ColorAqua);
    ResaltarGrillaCompleta(*VfxSim);
    MostrarMensajeInformacion(modificar_ ? QStringLiteral("ACModificar") : QStringLiteral("ACGuardar"));
    Entregar(id);
}

void FrmOtrReg::Entregar(int id) {
    done(QDialog::Accepted);
    // When the caller does not implement ReceptorNuevoRegistro, the dialog still closes and the id
    // is dropped.
    if (auto* receptor = Receptor<ReceptorNuevoRegistro>()) receptor->CargarNuevoRegistro(id);
}

void FrmOtrReg::CmdCancelar_Click() { done(QDialog::Rejected); }

} // namespace pluva
