#pragma once
// The design the three registers of non-essential medicines, supplies and reagents share:
// a grid of registered entries, the name box and two describing boxes, and the buttons.
// FrmAdmRegMed, FrmAdmRegIns and FrmAdmRegRea give it their kind.
#include <QString>

#include "ui/registro.h"

class QLineEdit;

namespace pluva {

class Grilla;

class FrmAdmRegNoe : public VentanaRegistro {
    Q_OBJECT
public:
    int Tipo() const { return tipo_; }

protected:
    // tipo: 4 medicines, 5 supplies, 6 reagents.
    FrmAdmRegNoe(int tipo, const QString& clave, QWidget* padre);

private:
    void Vaciar() override;
    void Preparar(Conexion& db) override;
    bool Validar() override;
    QString PreguntaGuardar() const override;
    void ConfigurarGuardado(Trabajo& trabajo) override;
    void Guardar(Conexion& db) override;
    void Recargar(Conexion& db) override;
    void EstadoFijado(EstadoRegistro estado) override;

    void ConfigurarGrilla();
    void Llenar(Conexion& db, bool similares);
    void Refrescar(QLineEdit* caja);

    // Grid, name, second and third box: TxtNom and the boxes and grid named per kind.
    QLineEdit* TxtNom = nullptr;
    QLineEdit* TxtSegundo = nullptr;  // TxtFof (medicines) or TxtPre
    QLineEdit* TxtTercero = nullptr;  // TxtCon (medicines) or TxtUni
    Grilla* Vfx = nullptr;            // VfxMed, VfxIns, VfxRea

    int tipo_;
    bool tecleado_ = false;
};

} // namespace pluva
