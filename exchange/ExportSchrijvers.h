#pragma once
// The writers of the export kinds. Each takes the run's range (ExportBereik) and
// writes its file(s) into the run's set (ExportBestanden), which names them when
// the run is done; it throws on any database or file error, and the run
// (ExportUitvoeren) reports it.

class ExportBereik;
class ExportBestanden;
class QString;
class Voortgang;

// CLAIR2.00.00 XML auditfile from the posted journal lines.
void XMLAuditfileAanmaken(const ExportBereik &bereik, ExportBestanden &uit, Voortgang *voortgang);
// CLAIR1.00.00 fixed-width auditfile from the ledger mutations.
void AuditfileAanmaken(const ExportBereik &bereik, ExportBestanden &uit, Voortgang *voortgang);
// Balances for the audit programs; AuditAgent falls back to Audition without its
// mapping database.
void AuditAgentbestandAanmaken(const ExportBereik &bereik, ExportBestanden &uit, Voortgang *voortgang);
void AuditionbestandAanmaken(const ExportBereik &bereik, const QString &bestand, ExportBestanden &uit,
                             Voortgang *voortgang);
void ClimebestandenAanmaken(const ExportBereik &bereik, ExportBestanden &uit, Voortgang *voortgang);
// The workbook with the program's sheets.
void ExcelbestandAanmaken(const ExportBereik &bereik, ExportBestanden &uit, Voortgang *voortgang);
