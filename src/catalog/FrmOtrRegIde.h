#pragma once
// The frame of the register dialogs of people (prescribers, representatives, dispensers
// and patients): the five identity fields on the first three rows of the fields' grid,
// names upper case and letters only, the number digits only. A change of names, surnames
// or number goes to IdentidadCambiada (the member's similar-records search).
#include <functional>

#include "catalog/FrmOtrReg.h"
#include "ui/persona.h"

class QComboBox;
class QLineEdit;

namespace pluva {

class FrmOtrRegIde : public FrmOtrReg {
    Q_OBJECT
protected:
    FrmOtrRegIde(const QString& clave, const char* nombre, QWidget* llamador, const PeticionSelector& peticion);

    // A change of TxtNom, TxtApe, TxtApm or TxtIde.
    virtual void IdentidadCambiada(CampoSimilar campo) = 0;

    // The loaded record's identity in the five fields; its number becomes the loaded one.
    void MostrarIdentidad(const IdentidadRegistro& registro, const QString& expedido);
    // The record's id and the five fields as typed.
    void EscribirIdentidad(IdentidadRegistro& registro) const;
    const QString& DocumentoCargado() const { return documentoCargado_; }
    // "names paternal maternal", as the questions name the person.
    QString NombreCompleto() const;

    // The identity fields checked in screen order: the names trimmed, names, surnames,
    // number and place of issue required, then, unless the number is "0" or (modifying) the
    // loaded one, whether another record holds the number with that place of issue
    // (`tomado`, run as data work). False when one refused.
    bool ValidarIdentidad(const std::function<bool(Conexion&)>& tomado);
    // The refusal of a number already registered with that place of issue.
    void RechazarDocumento();
    // A new record is refused whenever the similar-records grid lists someone: `mensaje` as
    // an error, names and number red, "&Aceptar" yellow. True when it refused.
    bool RechazarSiSimilares(const QString& mensaje);

    QLineEdit* TxtNom = nullptr;
    QLineEdit* TxtApe = nullptr;
    QLineEdit* TxtApm = nullptr;
    QLineEdit* TxtIde = nullptr;
    QComboBox* CboExp = nullptr;

private:
    CamposPersona Identidad() const { return {TxtNom, TxtApe, TxtApm, TxtIde, CboExp}; }

    QString documentoCargado_;
};

} // namespace pluva
