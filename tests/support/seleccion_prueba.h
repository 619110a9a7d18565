#pragma once
// Fixture of the selection tests: the base database plus small builders for catalogue
// rows (official and non-essential lists, services with their group, type and level,
// related medicines and supplies), programmes, kits, stage rows, ledger rows with a
// programme and saved programme reports.
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

#include "support/ventana_prueba.h"

namespace pluva::prueba {

class SeleccionPrueba : public VentanaPrueba {
protected:
    void SetUp() override;
    void TearDown() override;

    // A catalogue row of the supply kind (1 … 6 pick the table).
    void Catalogo(int tipo, const QString& codigo, const QString& nombre, const QVariant& forma = QStringLiteral("TAB"),
                  const QVariant& concentracion = QStringLiteral("500 MG"));
    // A row of the facility's selection ("SUMINISTRO " + code, "TAB", "500 MG"); selId 0
    // takes the highest + 1.
    void SuministroGuardado(int tipo, const QString& codigo, int selId = 0, int activo = 1);
    // An official service of the source and programme (group 1, type 1, level "1" = "I").
    void Servicio(const QString& codigo, const QString& nombre, int finId = 1, int prgId = 0,
                  const QString& costo = QStringLiteral("10"), const QString& nivel = QStringLiteral("1"));
    void RelacionMedicamento(const QString& servicio, const QString& medicamento, int finId = 1, int prgId = 0);
    void RelacionInsumo(const QString& servicio, const QString& insumo, int finId = 1, int prgId = 0);
    // A row of the facility's services.
    void ServicioSeleccionado(int preId, const QString& codigo, int finId, int prgId, int activo = 1);
    void Programa(int id, const QString& nombre, const QString& siglas, int tipo, int activo = 0);
    void Botiquin(int id, const QString& nombre, const QString& siglas, int activo = 0);
    // A stage row, and RestriccionActual with it.
    void Etapa(int codigo);
    // A store-ledger row of a supply under a programme (source 2) or none (source 1).
    void Movimiento(int selId, int cantidad, int prgId = 0, int movSdo = 0);
    // A kit-ledger row: a positive quantity in, a negative one out.
    void MovimientoBotiquin(int selId, int bqsId, int cantidad, int prgId = 0);
    // A saved monthly and a saved quarterly programme report, one line each.
    void ReportesPrograma(int prgId, int selId);

    int Contar(const QString& sql, const QVariantList& parametros = {});

    // A user row for the current user (UsuarioActual), so that preferences are stored.
    void Usuario(int usuBus = 0);
    // The pop-up menus answer as if the user chose: `eleccion` runs when the menu named is
    // popped (it sets OpcionMenu / AccionMenu …); other menus answer nothing.
    void ElegirEnMenu(const QString& menu, std::function<void()> eleccion);
    QStringList menusMostrados;

private:
    std::map<QString, std::function<void()>> elecciones_;
    int movId_ = 0;
    int mvbId_ = 0;
    int reporteId_ = 0;
};

} // namespace pluva::prueba
