/*
 * Lets the user pick a mounted removable volume and clear the file marks on it through
 * ObtenerUnidades(). The window starts with only "Buscar" usable. CmdBuscar_Click fills volumenes_
 * and the combo in the same order, so a combo index is also a vector index. CmdAceptar_Click sends
 * the chosen volume to LimpiarAtributos and handles three outcomes. An unplugged drive returns the
 * window to its starting state; a drive without FAT marks is warned about and stays chosen;
 * anything else disables every control but Cancelar and reports the counts. Button colours mark
 * where the user should act next: yellow on the control that needs attention, reset to the face
 * colour when it is pressed again.
 */
#include "admin/FrmOtrUsb.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ayudas.h"
#include "core/mensajes.h"
#include "core/validadores.h"
#include "ui/cajas.h"
#include "ui/controles.h"
#include "ui/tamano.h"

namespace pluva {

FrmOtrUsb::FrmOtrUsb(const QString&, QWidget* padre) : QWidget(padre, Qt::Window) {
    setObjectName(QStringLiteral("FrmOtrUsb"));
    setWindowTitle(QStringLiteral("Archivos Ocultos USB"));

    PicSho = new QWidget(this);
    PicSho->setObjectName(QStringLiteral("PicSho"));
    PicSho->setFixedHeight(1);
    CmdBuscar = CrearBotonAyuda(this, "CmdBuscar", QStringLiteral("&Buscar unidades (USB)"),
                                QStringLiteral("Buscar unidades (USB) activas."));
    CboUni = CrearCombo(this, "CboUni");
    CmdAceptar = CrearBotonAyuda(this, "CmdAceptar", QStringLiteral("&Aceptar"), QStringLiteral("AC3"));
    CmdCancelar = CrearBotonAyuda(this, "CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));

    auto* titulo = new QLabel(QStringLiteral("Archivos ocultos USB"), this);
    QFont f = titulo->font();
    f.setBold(true);
    // The title is bold and 1.3 times the default point size.
    f.setPointSizeF(f.pointSizeF() * 1.3);
    titulo->setFont(f);
    auto* marco = new QGroupBox(this);
    auto* fila = new QHBoxLayout(marco);
    fila->addWidget(CmdBuscar);
    fila->addWidget(CboUni, 1);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(PicSho);
    todo->addWidget(titulo);
    todo->addWidget(marco);
    AgregarFilaBotones(todo, {CmdAceptar, CmdCancelar});
    FijarCaracteres(CboUni, 30);

    InstalarFoco(CboUni, CmdAceptar);
    connect(CmdBuscar, &QPushButton::clicked, this, &FrmOtrUsb::CmdBuscar_Click);
    connect(CmdAceptar, &QPushButton::clicked, this, &FrmOtrUsb::CmdAceptar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmOtrUsb::CmdCancelar_Click);

    // The combo and Aceptar start disabled, so Aceptar cannot run before a search has filled
    // volumenes_.
    CboUni->setEnabled(false);
    CmdAceptar->setEnabled(false);
    FijarTamanoDisenado(this, 5250, 1665);
}

// The combo is rebuilt from scratch and volumenes_ is replaced. Each volume's mount point is added
// in vector order, which keeps combo index i equal to vector index i. It returns false, after a
// message, when no volume is found, and then both the combo and volumenes_ are empty.
bool FrmOtrUsb::BuscarUnidadesExtraibles() {
    CboUni->clear();
    volumenes_ = ObtenerUnidades().Listar();
    for (const VolumenExtraible& v : volumenes_) CboUni->addItem(v.puntoMontaje);
    // No drive is preselected, so the user must choose one before Aceptar passes
    // ValidarComboVacio.
    CboUni->setCurrentIndex(-1);
    if (!volumenes_.empty()) return true;
    MostrarMensajeInformacion(QStringLiteral("No existen unidades USB conectadas a la computadora."));
    return false;
}

void FrmOtrUsb::CmdBuscar_Click() {
    // The face colour is restored first, so a yellow left by an earlier empty search goes away on
    // success.
    FijarColorFondo(CmdBuscar, ColorCaraBoton);
    if (BuscarUnidadesExtraibles()) {
        CboUni->setEnabled(true);
        // After a successful search, Buscar stays disabled until the unplugged-drive path in
        // CmdAceptar_Click turns it back on.
        CmdBuscar->setEnabled(false);
        CmdAceptar->setEnabled(true);
        CboUni->setFocus();
    } else {
        // Aceptar is not touched here: an empty search can only follow the start or the unplugged
        // reset, and Aceptar is already disabled in both.
        CboUni->setEnabled(false);
        FijarColorFondo(CmdBuscar, ColorAmarillo);
        CmdBuscar->setFocus();
    }
}

void FrmOtrUsb::CmdAceptar_Click() {
    FijarColorFondo(CmdAceptar, ColorCaraBoton);
    // A true result from ValidarComboVacio ends the click here.
    if (ValidarComboVacio(CboUni, QStringLiteral("Seleccione la unidad USB."))) return;
    const int i = CboUni->currentIndex();
    // Guards the -1 "nothing chosen" index and any index past the vector.
    if (i < 0 || i >= static_cast<int>(volumenes_.size())) return;
    // The volume is copied, not referenced, because the unplugged path below clears volumenes_.
    const VolumenExtraible volumen = volumenes_[static_cast<size_t>(i)];
    const QString texto = volumen.puntoMontaje;
    // The drive is looked for again: it may have been removed since the search.
    const ResultadoAtributos r = ObtenerUnidades().LimpiarAtributos(volumen);
    // The window goes back to its starting state: empty list, combo and Aceptar disabled, only
    // Buscar usable.
    if (r.desmontado) {
        MostrarMensajeAdvertencia(QStringLiteral("La unidad USB (") + texto +
                                  QStringLiteral(") ya no está conectada. Busque las unidades nuevamente."));
        CboUni->clear();
        volumenes_.clear();
        CboUni->setEnabled(false);
        CmdAceptar->setEnabled(false);
        CmdBuscar->setEnabled(true);
        CmdBuscar->setFocus();
        return;
    }
    // The drive stays chosen and the buttons stay as they are, so the user can pick another drive
    // from the same list.
    if (r.sinAtributosFat) {
        MostrarMensajeAdvertencia(QStringLiteral("La unidad USB (") + texto +
                                  QStringLiteral(") no tiene un sistema de archivos FAT; sus archivos no se pueden habilitar."));
        FijarColorFondo(CboUni, ColorAmarillo);
        CboUni->setFocus();
        return;
    }
    // Buscar, the combo and Aceptar are all disabled whatever the counts, leaving only Cancelar.
    CmdBuscar->setEnabled(false);
    CboUni->setEnabled(false);
    CmdAceptar->setEnabled(false);
    // Any failure turns the message into a warning with both counts; for example, fallidos 2 and
    // cambiados 40 reports two items not enabled and forty enabled.
    if (r.fallidos == 0)
        MostrarMensajeInformacion(QStringLiteral("Los archivos ocultos de la unidad USB (") + texto +
                                  QStringLiteral(") se habilitaron correctamente."));
    else
        MostrarMensajeAdvertencia(QStringLiteral("En la unidad USB (") + texto + QStringLiteral(") no se pudieron habilitar ") +
                                  QString::number(r.fallidos) + QStringLiteral(" archivos o carpetas; se habilitaron ") +
                                  QString::number(r.cambiados) + QStringLiteral("."));
    // Cancelar is marked yellow as the next step.
    FijarColorFondo(CmdCancelar, ColorAmarillo);
    CmdCancelar->setFocus();
}

void FrmOtrUsb::CmdCancelar_Click() { close(); }

} // namespace pluva
