/*
 * Specialises the common part selector for dispensers. When the caller is the balance control
 * ("AdmHerSal"), it becomes the list of persons responsible, with its own title, banner and
 * empty-list texts. In every case the search columns depend on the caller's key and the search
 * starts on column 0.
 */
#include "catalog/FrmOtrLisDsr.h"

namespace pluva {

FrmOtrLisDsr::FrmOtrLisDsr(const QString& clave, QWidget* llamador)
    : SelectorParteComun(TipoParte::Dispensador, clave, "FrmOtrLisDsr", llamador, QStringLiteral("Lista de Dispensadores"),
                         {QStringLiteral("dispensador"), QStringLiteral("Dispensadores"),
                          QStringLiteral("No hay dispensadores registrados."),
                          QStringLiteral("No hay dispensadores con esa búsqueda.")},
                         QStringLiteral("OtrRegDsr"), QStringLiteral("Registrar o modificar un dispensador")) {
    // Under the balance control the list is that of the persons responsible for the FIM.
    if (ClaveLlamador() == QLatin1String("AdmHerSal")) {
        setWindowTitle(QStringLiteral("Lista de Responsables (FIM)"));
        CargarTitulo(QStringLiteral("OtrLisDsrRes.jpg"));
        FijarTextos({QStringLiteral("dispensador"), QStringLiteral("Dispensadores"),
                     QStringLiteral("No hay responsables registrados."),
                     QStringLiteral("No hay responsables con esa búsqueda.")});
    } else {
        CargarTitulo(QStringLiteral("OtrLisDsrDsr.jpg"));
    }
    FijarColumnasTresCajas({"Dispensador", "Responsable"});
    // Both "AdmModDsr" and "AdmHerSal" are given as callers, so the list opens in the same way
    // from the record form and from the balance control.
    AbrirParte(ColumnasBusquedaPartes(TipoParte::Dispensador, ClaveLlamador()), 0, {"AdmModDsr", "AdmHerSal"},
               "AdmModDsr", 6);
}

void FrmOtrLisDsr::ConfigurarGrilla() {
    // Each width set totals 13800 twips. The second takes 320 from "Profesión" (3000 to 2680) for
    // the "A" column.
    Columnas({QStringLiteral("Id"), QStringLiteral("Nombres"), QStringLiteral("Apellidos"),
              QStringLiteral("Doc. de Identidad"), QStringLiteral("Profesión"), QStringLiteral("DsrSts"), QStringLiteral("A")},
             {0, 3800, 5000, 2000, 3000, 0, 0}, {0, 3800, 5000, 2000, 2680, 0, 320});
}

} // namespace pluva
