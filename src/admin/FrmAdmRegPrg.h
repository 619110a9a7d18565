#pragma once
// "Administración > Registros > Programas de Salud": registers the facility's own health
// programmes (at most 25), unique by name and acronym against every programme.
#include "ui/registro.h"

class QLineEdit;

namespace pluva {

class Grilla;

class FrmAdmRegPrg : public VentanaRegistro {
    Q_OBJECT
public:
    FrmAdmRegPrg(const QString& clave, QWidget* padre = nullptr);

private:
    void Vaciar() override;
    void Preparar(Conexion& db) override;
    bool Validar() override;
    QString PreguntaGuardar() const override;
    void ConfigurarGuardado(Trabajo& trabajo) override;
    void Guardar(Conexion& db) override;
    void Recargar(Conexion& db) override;

    void ConfigurarGrilla();
    void CargarProgramas(Conexion& db);

    QLineEdit* TxtNom = nullptr;
    QLineEdit* TxtSgs = nullptr;
    Grilla* VfxPrg = nullptr;
};

} // namespace pluva
