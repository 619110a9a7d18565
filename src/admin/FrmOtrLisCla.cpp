#include "admin/FrmOtrLisCla.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "admin/clasificaciones.h"
#include "core/ayudas.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "platform/grilla.h"
#include "ui/receptores.h"
#include "ui/tamano.h"

namespace pluva {
namespace {
const std::vector<int> kAnchos = {500, 3450, 1680, 1050};
} // namespace

FrmOtrLisCla::FrmOtrLisCla(const QString& clave, QWidget* llamador)
    : VentanaSelector(clave, "FrmOtrLisCla", llamador, QStringLiteral("Lista de Clasificaciones")) {
    TipoClasificacion tipo;
    bool modificar = false;
    if (TipoDeClave(ClaveLlamador(), tipo, modificar) && modificar) claTip_ = static_cast<int>(tipo);
    TxtBus->setMaxLength(50);
    Iniciar({QStringLiteral("Nº"), QStringLiteral("Nombre"), QStringLiteral("Siglas")}, 2);
    FijarAnchoDisenado(VfxLis, kAnchos);
}

void FrmOtrLisCla::ConfigurarGrilla() {
    ConfigurarEncabezadoGrilla(*VfxLis, {QStringLiteral("Nº"), QStringLiteral("Nombre"), QStringLiteral("Siglas"),
                                         QStringLiteral("Clasificados")});
    ConfigurarAnchosGrilla(*VfxLis, kAnchos);
}

void FrmOtrLisCla::CargarLista(Conexion& db, bool busqueda) {
    std::vector<QStringList> filas;
    for (const FilaClasificacion& f :
         ListarClasificaciones(db, claTip_, busqueda ? CboCol->currentText() : QString(), TxtBus->text()))
        filas.push_back({QString::number(f.id), f.nombre, f.siglas, QString::number(f.miembros)});
    LlenarLista(filas, busqueda ? QStringLiteral("No hay clasificaciones con esa búsqueda.")
                                : QStringLiteral("No hay clasificaciones registradas."));
}

void FrmOtrLisCla::Entregar(int fila) {
    if (claTip_ == 0) return;
    if (auto* receptor = Receptor<ReceptorClasificacion>())
        receptor->CargarClasificacion({ClaveLlamador(), VfxLis->TextMatrix(fila, 0).toInt(), VfxLis->TextMatrix(fila, 1),
                                       VfxLis->TextMatrix(fila, 2)});
}

void FrmOtrLisCla::TeclaSuprimir() {
    if (VfxLis->Rows() < 2) return;
    const int fila = VfxLis->Row() < 1 ? 1 : VfxLis->Row();
    const QString nombre = VfxLis->TextMatrix(fila, 1);
    MarcarSeleccionRoja(*VfxLis);
    if (!MostrarMensajePregunta(QStringLiteral("¿Desea eliminar la clasificación: (") + nombre + QStringLiteral(")?"),
                                QStringLiteral("Exc")) ||
        !MostrarMensajePregunta(
            QStringLiteral("¿Esta totalmente seguro que desea eliminar la clasificación: (") + nombre + QStringLiteral(")?"),
            QStringLiteral("Exc"))) {
        SeleccionarPrimeraFila(*VfxLis);
        return;
    }
    const int id = VfxLis->TextMatrix(fila, 0).toInt();
    if (!Datos().Ejecutar([id](Conexion& db) { EliminarClasificacion(db, id); })) {
        SeleccionarPrimeraFila(*VfxLis);
        return;
    }
    VfxLis->RemoveItem(fila);
    SeleccionarPrimeraFila(*VfxLis);
    MostrarMensajeInformacion(QStringLiteral("La clasificación se eliminó correctamente."));
    if (VfxLis->Rows() < 2) {
        Deshabilitar();
        FijarColorFondo(CmdCancelar, ColorAmarillo);
        CmdCancelar->setFocus();
    } else {
        VfxLis->setFocus();
    }
}

} // namespace pluva
