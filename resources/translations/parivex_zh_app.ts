<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>BigSave</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The file %1 was changed on disk after it was opened; saving would overwrite those changes.</source>
        <translation>文件 %1 在打开后已在磁盘上被修改；保存将覆盖这些修改。</translation>
    </message>
    <message>
        <source>Save Big File</source>
        <translation>保存大文件</translation>
    </message>
    <message>
        <source>Save As ...</source>
        <translation>另存为 ...</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Drop</source>
        <translation>丢弃</translation>
    </message>
    <message>
        <source>Save File As ...</source>
        <translation>文件另存为 ...</translation>
    </message>
    <message>
        <source>Open file to write failed !</source>
        <translation>打开文件写入失败！</translation>
    </message>
    <message>
        <source>The changes can be saved under another name.</source>
        <translation>可以用其他名称保存这些修改。</translation>
    </message>
    <message>
        <source>%1 characters cannot be written in the encoding %2 and would be lost.</source>
        <translation>%1 个字符无法用编码 %2 写入，将会丢失。</translation>
    </message>
    <message>
        <source>%1 edited parts of the file did not decode cleanly; their undecodable bytes would be lost.</source>
        <translation>文件中有 %1 个已编辑的部分未能正确解码；其中无法解码的字节将会丢失。</translation>
    </message>
    <message>
        <source>Save all the same?</source>
        <translation>仍然保存吗？</translation>
    </message>
    <message>
        <source>save file %1 
file size %2 (%3), please wait ...</source>
        <translation>正在保存文件 %1 
文件大小 %2 (%3)，请稍候 ...</translation>
    </message>
    <message>
        <source>Save file failed !</source>
        <translation>保存文件失败！</translation>
    </message>
</context>
<context>
    <name>CTipWin</name>
    <message>
        <source>Msg Tips</source>
        <translation>消息提示</translation>
    </message>
</context>
<context>
    <name>ProgressWin</name>
    <message>
        <source>current progress</source>
        <translation>当前进度</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>work progress</source>
        <translation>工作进度</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Are you sure to cancel?</source>
        <translation>确定要取消吗？</translation>
    </message>
</context>
<context>
    <name>VlxSetting</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The settings could not be saved in %1.</source>
        <translation>无法将设置保存到 %1。</translation>
    </message>
</context>
<context>
    <name>VxMessageBoxClass</name>
    <message>
        <source>TextLabel</source>
        <translation>文本标签</translation>
    </message>
    <message>
        <source>bt0</source>
        <translation>bt0</translation>
    </message>
    <message>
        <source>bt1</source>
        <translation>bt1</translation>
    </message>
    <message>
        <source>bt2</source>
        <translation>bt2</translation>
    </message>
    <message>
        <source>bt3</source>
        <translation>bt3</translation>
    </message>
    <message>
        <source>bt4</source>
        <translation>bt4</translation>
    </message>
    <message>
        <source>MessageBox</source>
        <translation>消息框</translation>
    </message>
</context>
</TS>
