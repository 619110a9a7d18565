/*
 * A picker over the saved classifications. The caller's key decides both what is listed and
 * whether anything is handed back. The constructor decodes the key with TipoDeClave. claTip_ takes
 * the decoded kind only when decoding succeeds and the key asks to modify; otherwise it stays 0.
 * That value is passed to ListarClasificaciones, and Entregar then hands nothing back. The grid
 * shows four columns while the search combo gets three captions, and TeclaSuprimir deletes by the
 * id in column 0 after two questions.
 */
#include "admin/FrmOtrLisCla.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "admin/clasificaciones.h"
#include "core/grillas.h"
#include "platform/grilla.h"
#include "ui/receptores.h"
#include "ui/tamano.h"

namespace pluva {
namespace {
// Four widths, one per grid column including "Clasificados". The constructor and ConfigurarGrilla
// both apply them.
const std::vector<int> kAnchos = {500, 3450, 1680, 1050};
} // namespace

FrmOtrLisCla::FrmOtrLisCla(const QString& clave, QWidget* llamador)
    : VentanaSelector(clave, "FrmOtrLisCla", llamador, QStringLiteral("Lista de Clasificaciones")) {
    TipoClasificacion tipo;
    bool modificar = false;
    // A key that decodes without the modify flag leaves claTip_ at 0, the same as a key that does
    // not decode.
    if (TipoDeClave(ClaveLlamador(), tipo, modificar) && modificar) claTip_ = static_cast<int>(tipo);
    // Limits the search text to 50 characters.
    TxtBus->setMaxLength(50);
    Iniciar({QStringLiteral("Nº"), QStringLiteral("Nombre"), QStringLiteral("Siglas")}, 2);
    FijarAnchoDisenado(VfxLis, kAnchos);
}

void FrmOtrLisCla::ConfigurarGrilla() {
    ConfigurarEncabezadoGrilla(*VfxLis, {QStringLiteral("Nº"), QStringLiteral("Nombre"), QStringLiteral("Siglas"),
                                         QStringLiteral("Clasificados")});
    ConfigurarAnchosGrilla(*VfxLis, kAnchos);
}

// Outside a search the column is passed empty while the search box text is still passed. Each list
// row becomes four strings: id, name, acronym and member count.
void FrmOtrLisCla::CargarLista(Conexion& db, bool busqueda) {
    std::vector<QStringList> filas;
    for (const FilaClasificacion& f :
         ListarClasificaciones(db, claTip_, busqueda ? CboCol->currentText() : QString(), TxtBus->text()))
        filas.push_back({QString::number(f.id), f.nombre, f.siglas, QString::number(f.miembros)});
    // The message depends only on whether this was a search; it is shown when filas is empty.
    LlenarLista(filas, busqueda ? QStringLiteral("No hay clasificaciones con esa búsqueda.")
                                : QStringLiteral("No hay clasificaciones registradas."));
}

void FrmOtrLisCla::Entregar(int fila) {
    // With claTip_ 0 nothing is handed back.
    if (claTip_ == 0) return;
    // The caller receives its own key, the id, the name and the acronym; the member count in
    // column 3 is not passed.
    if (auto* receptor = Receptor<ReceptorClasificacion>())
        receptor->CargarClasificacion({ClaveLlamador(), VfxLis->TextMatrix(fila, 0).toInt(), VfxLis->TextMatrix(fila, 1),
                                       VfxLis->TextMatrix(fila, 2)});
}

void FrmOtrLisCla::TeclaSuprimir() {
    // With fewer than two rows nothing is deleted.
    if (VfxLis->Rows() < 2) return;
    // The questions name the current row, while the callback reads the id from the row it is
    // given.
    const QString nombre = VfxLis->TextMatrix(FilaActual(), 1);
    QuitarFilaElegida(
        {{QStringLiteral("¿Desea eliminar la clasificación: (") + nombre + QStringLiteral(")?"), QStringLiteral("Exc")},
         {QStringLiteral("¿Esta totalmente seguro que desea eliminar la clasificación: (") + nombre + QStringLiteral(")?"),
          QStringLiteral("Exc")}},
        [this](int fila) {
            // The id is copied into the inner lambda by value.
            const int id = VfxLis->TextMatrix(fila, 0).toInt();
            return Datos().Ejecutar([id](Conexion& db) { EliminarClasificacion(db, id); });
        },
        QStringLiteral("La clasificación se eliminó correctamente."), true);
}

} // namespace pluva
