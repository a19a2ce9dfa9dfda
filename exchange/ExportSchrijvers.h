#pragma once
// The writers of the export kinds. Each takes the run's range (ExportBereik), writes
// its file(s) safely (ExportDoelbestand) and throws on any database or file error;
// the run (ExportUitvoeren) reports it.

class ExportBereik;
class QString;
class Voortgang;

// CLAIR2.00.00 XML auditfile from the posted journal lines.
void XMLAuditfileAanmaken(const ExportBereik &bereik, Voortgang *voortgang);
// CLAIR1.00.00 fixed-width auditfile from the ledger mutations.
void AuditfileAanmaken(const ExportBereik &bereik, Voortgang *voortgang);
// Balances for the audit programs; AuditAgent falls back to Audition without its
// mapping database.
void AuditAgentbestandAanmaken(const ExportBereik &bereik, Voortgang *voortgang);
void AuditionbestandAanmaken(const ExportBereik &bereik, const QString &bestand, Voortgang *voortgang);
void ClimebestandenAanmaken(const ExportBereik &bereik, Voortgang *voortgang);
// The workbook with the program's sheets.
void ExcelbestandAanmaken(const ExportBereik &bereik, Voortgang *voortgang);
